// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that really runs out of space, or refuses every write, the superuser's included: a tmpfs
// of a few pages, mounted for one test and filled to the page or made read-only. The superuser
// mounts it where the test runs; any other user, fakeroot's pretend superuser too, runs the test
// case again in a user and mount namespace of its own, where an ordinary user may mount a tmpfs.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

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

    // For a test that found the disk not mounted, then returns at once: runs the test case again
    // in a namespace of its own, and passes, fails or skips as it did there. Skips when no such
    // namespace can be made, or when this is that run already.
    void runInANamespace() const {
        const QString cannot =
            QStringLiteral("mounting a small tmpfs needs the superuser (%1)").arg(why_);
        if (qEnvironmentVariableIsSet(kInNamespace)) {
            QTest::qSkip(qPrintable(cannot + QStringLiteral(", even in a namespace of its own")),
                         __FILE__, __LINE__);
            return;
        }
        QString testCase = QString::fromLatin1(QTest::currentTestFunction());
        if (QTest::currentDataTag() != nullptr)
            testCase += u':' + QString::fromLocal8Bit(QTest::currentDataTag());
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kInNamespace), QStringLiteral("1"));
        // Under fakeroot, unshare would map the pretend superuser instead of the real user, which
        // the kernel refuses; the full disk needs no pretending.
        if (environment.contains(QStringLiteral("FAKEROOTKEY"))) {
            environment.remove(QStringLiteral("FAKEROOTKEY"));
            environment.remove(QStringLiteral("LD_PRELOAD"));
        }
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral("unshare"),
                  {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                   QStringLiteral("--mount"), QCoreApplication::applicationFilePath(), testCase});
        const bool finished = run.waitForFinished(90000);
        const QString output = QString::fromLocal8Bit(run.readAll());
        if (!finished || run.exitStatus() != QProcess::NormalExit) {
            QTest::qFail(
                qPrintable(QStringLiteral("the run in a namespace did not finish:\n") + output),
                __FILE__, __LINE__);
        } else if (output.startsWith(QStringLiteral("unshare: "))) {
            QTest::qSkip(qPrintable(cannot + QStringLiteral(", and no namespace could be made (") +
                                    output.trimmed() + u')'),
                         __FILE__, __LINE__);
        } else if (run.exitCode() != 0 || !output.contains(QStringLiteral("Totals: "))) {
            QTest::qFail(qPrintable(QStringLiteral("in a namespace of its own:\n") + output),
                         __FILE__, __LINE__);
        } else if (const auto skip = QRegularExpression(QStringLiteral("^SKIP +: \\S+ (.*)$"),
                                                        QRegularExpression::MultilineOption)
                                         .match(output);
                   skip.hasMatch()) {
            QTest::qSkip(qPrintable(skip.captured(1)), __FILE__, __LINE__);
        } else {
            qInfo("passed in a user and mount namespace of its own");
        }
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
    // Set in the run in a namespace, which must not start another.
    static constexpr const char* kInNamespace = "QUANDRIL_SMALL_DISK_NAMESPACE";

    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace fakes
