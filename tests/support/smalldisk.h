// A disk that really runs out of space, or refuses every write, the superuser's included: a tmpfs
// of a few pages, mounted for one test and filled to the page or made read-only.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fakes {

class SmallDisk {
public:
    static constexpr qint64 kPage = 4096;

    explicit SmallDisk(int kilobytes = 64) {
        // Only the superuser may mount; CI runs as the superuser.
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV, options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    Q_DISABLE_COPY_MOVE(SmallDisk)

    bool mounted() const { return mounted_; }
    // Why it could not be mounted, for the message of a skipped test.
    QString why() const {
        return QStringLiteral("mounting a small tmpfs needs the superuser (%1)").arg(why_);
    }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Fills every free page with a file of its own, then gives back whole pages until bytes are
    // free. False if the disk could not be filled as asked.
    bool leaveFree(qint64 bytes) const {
        const QByteArray filler = QFile::encodeName(filePath(QStringLiteral(".filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray page(kPage, 'f');
        while (::write(fd, page.constData(), page.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        const off_t size = ::lseek(fd, 0, SEEK_END);
        const bool freed = size >= bytes && ::ftruncate(fd, size - bytes) == 0;
        ::close(fd);
        return full && freed;
    }
    // Gives back all the room leaveFree() took.
    void makeRoom() const { QFile::remove(filePath(QStringLiteral(".filler"))); }
    // Mounted again read-only, as removable media may be: no write gets through, the superuser's
    // included. False if no file may be open for writing on it, or it could not be done.
    bool makeReadOnly() const {
        return ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace fakes
