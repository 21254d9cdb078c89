// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the word list, looking words up, checking answers and dealing, each set against the
// simplest way to do the same job, with the ratios and their targets summed up at the end.
#include "allocations.h"
#include "game/bonus.h"
#include "game/checking.h"
#include "game/dealing.h"
#include "game/lettervalues.h"
#include "game/reveal.h"
#include "game/scoring.h"
#include "game/solver.h"
#include "platform/qt/qtfilesystem.h"
#include "platform/qt/qtrandom.h"
#include "platform/qt/recordfile.h"
#include "record/record.h"
#include "wordgen.h"
#include "wordlist/definitions.h"
#include "wordlist/filetext.h"
#include "wordlist/wordlist.h"
#include "wordscan.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct ListFile {
    std::string name;  // in the benchmarks' names
    std::string label; // in the summary
    QString path;
};

// ---- Loading -------------------------------------------------------------------------------

// The floor for loading: one read of the whole file, then its lines found at CR LF. Any loader
// does at least this much; what the word list adds on top is its offsets and its index.
struct Lines {
    std::unique_ptr<char[]> text;
    std::vector<std::string_view> lines;
};

Lines readAndSplit(const QString& path) {
    Lines result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return result;
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    result.text = std::make_unique_for_overwrite<char[]>(size);
    std::size_t got = 0;
    for (ssize_t n = 0; got < size; got += static_cast<std::size_t>(n)) {
        n = ::read(fd, result.text.get() + got, size - got);
        if (n <= 0)
            break;
    }
    ::close(fd);

    // Every line takes at least its CR LF, so this never grows; pages never written cost nothing.
    result.lines.reserve(got / 2 + 1);
    const char* const data = result.text.get();
    const char* const end = data + got;
    const char* start = data;
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
        if (p > data && p[-1] == '\r') {
            result.lines.emplace_back(start, static_cast<std::size_t>(p - 1 - start));
            start = p + 1;
        }
    }
    return result;
}

// Where the big blocks of an iteration come from. A started game gets fresh pages from the kernel,
// and on a virtual machine the first touch of a page can cost more than the work done on it, so
// loading is timed both ways: with fresh pages, and with pages the allocator keeps and hands out
// again, which leaves only the work itself.
enum class Pages { Fresh, Reused };

void usePages(Pages pages) {
    if (pages == Pages::Fresh) {
        // glibc's default threshold, fixed so that it cannot rise after the first free: every
        // block above it is mapped anew and given back when freed.
        mallopt(M_MMAP_MAX, 65536);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    } else {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    }
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct LoadData {
    const ListFile* list = nullptr;
    Pages pages = Pages::Fresh;
};

// Times make() and not the freeing of what it made, which is no part of a start-up.
template <typename Make>
void timeLoading(benchmark::State& state, Pages pages, Make make) {
    usePages(pages);
    std::optional<decltype(make())> made;
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        made.emplace(make());
        benchmark::DoNotOptimize(&*made);
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(double(minorFaults() - faultsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

// The game's own load: the ordinary-file test, one read through QFile, the split and the index.
void BM_Load(benchmark::State& state, LoadData data) {
    const platform::QtFileSystem files;
    timeLoading(state, data.pages,
                [&] { return wordlist::loadWordList(files, data.list->path).words; });
}

void BM_Floor(benchmark::State& state, LoadData data) {
    timeLoading(state, data.pages, [&] { return readAndSplit(data.list->path); });
}

// The definitions file, read the first time a definition is asked for: the read and the parse,
// set against the read alone.
void BM_LoadDefinitions(benchmark::State& state, LoadData data) {
    const platform::QtFileSystem files;
    timeLoading(state, data.pages,
                [&] { return wordlist::loadDefinitions(files, data.list->path); });
}

void BM_ReadDefinitions(benchmark::State& state, LoadData data) {
    const platform::QtFileSystem files;
    timeLoading(state, data.pages, [&] {
        return files.readAll(data.list->path, wordlist::Definitions::kMaxBytes).bytes;
    });
}

// ---- Lookup --------------------------------------------------------------------------------

// A power of two, so the next query is a mask away.
constexpr int kLookupQueries = 4096;
// Each scan walks up to a million entries: one pass over a few dozen queries is plenty.
constexpr int kScanQueries = 64;

struct Queries {
    std::vector<QString> hits;
    std::vector<QString> misses;
};

// Every setup loop is bounded: a list or a file of the wrong shape ends the run with a message,
// never a hang.
[[noreturn]] void setupFailed(const char* what) {
    std::fprintf(stderr, "quandril_bench: %s\n", what);
    std::exit(1);
}

// count words of words, upper-cased, that pass keep, drawn from anywhere in the list.
template <typename Keep>
std::vector<QString> drawWords(const wordlist::WordList& words, int count, bench::SplitMix& random,
                               const Keep& keep) {
    std::vector<QString> drawn;
    for (int draws = 0; int(drawn.size()) < count; ++draws) {
        if (draws == 1000 * count)
            setupFailed("too few words of the kind asked for in the list");
        const QString word =
            QString::fromLatin1(words.entry(random.below(int(words.size())))).toUpper();
        if (!word.isEmpty() && keep(word))
            drawn.push_back(word);
    }
    return drawn;
}

// word with a letter changed at random until known no longer holds it, so it has the length and
// letters of a real query; then a letter added at a time, since a list may hold every string of a
// length (all 26 single letters are defined). A word longer than any entry is never known.
template <typename Known>
QString unknownVariant(QString word, bench::SplitMix& random, const Known& known) {
    for (int tries = 0; tries < 64 && known(word); ++tries)
        word[random.below(int(word.size()))] = QChar(u'A' + random.below(26));
    for (int added = 0; added < 256 && known(word); ++added)
        word += QChar(u'A' + random.below(26));
    if (known(word))
        setupFailed("no word could be made that the list lacks");
    return word;
}

// Hits are upper-cased entries from anywhere in the list; misses are hits changed until the list
// no longer holds them.
Queries makeQueries(const wordlist::WordList& words, int count) {
    bench::SplitMix random(0xC0FFEE);
    Queries queries;
    queries.hits = drawWords(words, count, random, [](const QString&) { return true; });
    for (const QString& hit : queries.hits) {
        queries.misses.push_back(
            unknownVariant(hit, random, [&](const QString& w) { return words.contains(w); }));
    }
    return queries;
}

struct LookupData {
    const wordlist::WordList* words = nullptr;
    const std::vector<QString>* queries = nullptr;
    bool expected = false;
};

void BM_Contains(benchmark::State& state, LookupData data) {
    const std::vector<QString>& queries = *data.queries;
    const std::size_t mask = queries.size() - 1;
    std::size_t next = 0;
    std::size_t found = 0;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        found += data.words->contains(queries[next]);
        next = (next + 1) & mask;
    }
    // Everything the loop did, the benchmark's own bookkeeping included: zero means zero.
    const std::uint64_t allocations = bench::allocationCount() - allocationsBefore;
    if (found != (data.expected ? std::size_t(state.iterations()) : 0))
        state.SkipWithError("a query was answered wrongly");
    state.counters["allocations"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
    state.counters["calls"] = benchmark::Counter(double(state.iterations()));
}

struct DefinitionData {
    const wordlist::Definitions* definitions = nullptr;
    const std::vector<QString>* queries = nullptr;
    bool expected = false;
};

// A word's definition, an inflected form's found through its base.
void BM_Definition(benchmark::State& state, DefinitionData data) {
    const std::vector<QString>& queries = *data.queries;
    const std::size_t mask = queries.size() - 1;
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const std::optional<wordlist::Definition> definition =
            data.definitions->definition(queries[next]);
        found += definition.has_value();
        benchmark::DoNotOptimize(definition);
        next = (next + 1) & mask;
    }
    if (found != (data.expected ? std::size_t(state.iterations()) : 0))
        state.SkipWithError("a definition was found wrongly");
}

void BM_Scan(benchmark::State& state, LookupData data) {
    const std::vector<QString>& queries = *data.queries;
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found += wordscan::contains(*data.words, queries[next]);
        next = (next + 1) % queries.size();
    }
    if (found != (data.expected ? std::size_t(state.iterations()) : 0))
        state.SkipWithError("a query was answered wrongly");
}

// ---- Checking and dealing ------------------------------------------------------------------

// A dealt board with the answers that pass: the rows' own words.
struct Board {
    game::Deal deal;
    game::BonusCodes codes;
};

std::vector<Board> makeBoards(const wordlist::WordList& words, int count) {
    platform::QtRandom random;
    random.seed(std::array<quint32, 1>{20240611});
    std::vector<Board> boards(static_cast<std::size_t>(count));
    for (Board& board : boards) {
        board.deal = game::dealRows(words, random);
        board.codes = game::drawBonusCodes(random);
    }
    return boards;
}

struct GameData {
    const wordlist::WordList* words = nullptr;
    const std::vector<Board>* boards = nullptr;
};

// The game's check of five answers, the rows' own words: each against its row, the space test
// and the word list, then every row scored.
void BM_Check(benchmark::State& state, GameData data) {
    const game::TileScores values = game::letterValues();
    const std::vector<Board>& boards = *data.boards;
    std::size_t next = 0;
    int failed = 0;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        const Board& board = boards[next];
        const game::CheckResult result = game::checkAnswers(board.deal.words, board.deal.letters,
                                                            board.codes, values, *data.words);
        failed += result.failure.has_value();
        benchmark::DoNotOptimize(result.total);
        next = (next + 1) % boards.size();
    }
    const std::uint64_t allocations = bench::allocationCount() - allocationsBefore;
    if (failed)
        state.SkipWithError("a board's own words failed the check");
    state.counters["allocations"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}

// A New Game's rules: letter values, five rows and five bonuses, from the production generator.
void BM_Deal(benchmark::State& state, const wordlist::WordList* words) {
    platform::QtRandom random;
    random.seed(std::array<quint32, 1>{19991231});
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        const game::TileScores values = game::letterValues();
        const game::Deal deal = game::dealRows(*words, random);
        const game::BonusCodes codes = game::drawBonusCodes(random);
        benchmark::DoNotOptimize(deal.letters[game::kRows - 1].data());
        benchmark::DoNotOptimize(codes[game::kRows - 1].text().data());
        benchmark::DoNotOptimize(values[0]);
    }
    const std::uint64_t allocations = bench::allocationCount() - allocationsBefore;
    state.counters["allocations"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}

// The player's first check after start-up: the same check, on a list just loaded, so it pays for
// finding every entry and building the lookup index, which start-up leaves to it.
void BM_FirstCheck(benchmark::State& state, LoadData data) {
    const platform::QtFileSystem files;
    const game::TileScores values = game::letterValues();
    for (auto _ : state) {
        state.PauseTiming();
        {
            const wordlist::WordList words = wordlist::loadWordList(files, data.list->path).words;
            const std::vector<Board> boards = makeBoards(words, 1);
            state.ResumeTiming();
            const game::CheckResult result = game::checkAnswers(
                boards[0].deal.words, boards[0].deal.letters, boards[0].codes, values, words);
            benchmark::DoNotOptimize(result.total);
            state.PauseTiming(); // freeing the list is no part of the check
        }
        state.ResumeTiming();
    }
}

// The best answer of every row of a deal, and its seven-letter words: what the status bar shows
// once the deal is replaced.
void BM_Solve(benchmark::State& state, GameData data) {
    const game::TileScores values = game::letterValues();
    const std::vector<Board>& boards = *data.boards;
    std::size_t next = 0;
    int total = 0;
    for (auto _ : state) {
        const Board& board = boards[next];
        const game::DealSolution solution =
            game::solveDeal(board.deal.letters, board.codes, values, *data.words);
        total += solution[0].best.score;
        benchmark::DoNotOptimize(total);
        next = (next + 1) % boards.size();
    }
}

// ---- New Game ------------------------------------------------------------------------------

// The worst list a player can hand the solver: nothing but the orderings of ABCDEFG, so that
// every entry fits every row of every deal, entries times over.
QByteArray anagramList(int entries) {
    QByteArray letters = "ABCDEFG";
    std::vector<QByteArray> orderings;
    do {
        orderings.push_back(letters + "\r\n");
    } while (std::next_permutation(letters.begin(), letters.end()));
    QByteArray text;
    text.reserve(qsizetype(entries) * 9);
    for (int i = 0; i < entries; ++i)
        text += orderings[std::size_t(i) % orderings.size()];
    return text;
}

// What a New Game runs of the rules, the window aside: the replaced deal solved and told in the
// status bar, then a fresh deal.
void BM_NewGame(benchmark::State& state, GameData data) {
    const std::vector<Board>& boards = *data.boards;
    platform::QtRandom random;
    random.seed(std::array<quint32, 1>{20261215});
    std::size_t next = 0;
    for (auto _ : state) {
        const Board& board = boards[next];
        const game::TileScores values = game::letterValues();
        const game::DealSolution solution =
            game::solveDeal(board.deal.letters, board.codes, values, *data.words);
        const QString summary = game::revealSummary(0, solution, board.deal.words);
        const QString details = game::revealDetails(solution, board.deal.words);
        const game::Deal deal = game::dealRows(*data.words, random);
        const game::BonusCodes codes = game::drawBonusCodes(random);
        benchmark::DoNotOptimize(summary.data());
        benchmark::DoNotOptimize(details.data());
        benchmark::DoNotOptimize(deal.letters[0].data());
        benchmark::DoNotOptimize(codes[0].text().data());
        next = (next + 1) % boards.size();
    }
}

// The floor for solving a deal: one pass over the list that reads every byte of every entry a
// row could hold, which no solver can skip.
void BM_EntryPass(benchmark::State& state, const wordlist::WordList* words) {
    for (auto _ : state) {
        quint32 letters = 0;
        for (qsizetype i = 0; i < words->size(); ++i) {
            const QByteArrayView entry = words->entry(i);
            if (entry.size() > 7)
                continue;
            for (const char c : entry)
                letters |= 1U << (static_cast<unsigned char>(c) & 31);
        }
        benchmark::DoNotOptimize(letters);
    }
}

// ---- The record -----------------------------------------------------------------------------

inline constexpr int kStoredDeals = 10'000;

record::RecordedDeal benchDeal(int n) {
    record::RecordedDeal deal;
    deal.finished = QDateTime(QDate(2026, 1, 1).addDays(n / 30), QTime(20, n % 60));
    deal.score = 100 + n % 250;
    deal.best = 350;
    deal.dealtWords = {QStringLiteral("HICCUPS"), QStringLiteral("FACADES"),
                       QStringLiteral("THAWING"), QStringLiteral("BATCHED"),
                       QStringLiteral("ENAMELS")};
    deal.bonusCodes = {QStringLiteral("---"), QStringLiteral("DL3"), QStringLiteral("TW-"),
                       QStringLiteral("TL7"), QStringLiteral("DW-")};
    deal.answers = {QStringLiteral("HICCUPS"), QStringLiteral("FACE"), QString(),
                    QStringLiteral("BATCHED"), QStringLiteral("LENSES")};
    return deal;
}

// A record of count deals, as a keen player's would be after some years: the first written by the
// game, the others copied from it in one transaction, another score each and a day every thirty.
// Writing each in a transaction of its own, as the game does, would take minutes.
struct StoredRecord {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("Quandril"));
    explicit StoredRecord(int count) {
        QList<record::RecordedDeal> first{benchDeal(0)};
        if (!platform::RecordFile(folder).save(first, QDeadlineTimer(5000)).cause.isEmpty()) {
            std::fprintf(stderr, "quandril_bench: cannot write a record in %s\n",
                         qPrintable(folder));
            std::exit(1);
        }
        const QByteArray copy =
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                "< %1) INSERT INTO deal (finished, score, best, %2, day, "
                "seven_letter_words) SELECT finished, 100 + i % 250, best, %2, day + i / "
                "30, seven_letter_words FROM deal, n")
                .arg(count - 1)
                .arg(QStringLiteral("dealt1, dealt2, dealt3, dealt4, dealt5, bonus1, bonus2, "
                                    "bonus3, bonus4, bonus5, answer1, answer2, answer3, answer4, "
                                    "answer5"))
                .toUtf8();
        sqlite3* db = nullptr;
        const bool made =
            sqlite3_open(QFile::encodeName(folder + QStringLiteral("/record.sqlite")).constData(),
                         &db) == SQLITE_OK &&
            sqlite3_exec(db, copy.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!made) {
            std::fprintf(stderr, "quandril_bench: cannot copy deals into %s\n", qPrintable(folder));
            std::exit(1);
        }
    }
};

// Every deal of the record in folder, as the storage reads it.
QList<record::PlayedDeal> readDeals(const QString& folder) {
    QList<record::PlayedDeal> deals;
    (void)platform::RecordFile(folder).read(deals, QDeadlineTimer(5000));
    return deals;
}

// A record of a million deals: decades of a keen player's, or a file made to try the game.
inline constexpr int kHugeDeals = 1'000'000;

// A deal finished: one transaction added to a record of kStoredDeals and more, as the game does,
// and copied from the log into the file, which waits for the disk.
void BM_RecordDeal(benchmark::State& state, const StoredRecord* record) {
    platform::RecordFile file(record->folder);
    int n = kStoredDeals;
    for (auto _ : state) {
        QList<record::RecordedDeal> deals{benchDeal(n++)};
        if (!file.save(deals, QDeadlineTimer(5000)).cause.isEmpty())
            state.SkipWithError("the deal could not be recorded");
    }
}

// The record shown once a deal is recorded: the stored deals read, every one of them each time,
// the standing built from them, and its text. With first, by a game that has not yet opened the
// file: the first deal recorded after a start.
void BM_BuildRecord(benchmark::State& state, const StoredRecord* record, bool first) {
    std::size_t deals = 0;
    int n = 2 * kStoredDeals;
    for (auto _ : state) {
        if (!first) {
            state.PauseTiming(); // the deal recorded first is timed on its own
            QList<record::RecordedDeal> added{benchDeal(n++)};
            if (!platform::RecordFile(record->folder)
                     .save(added, QDeadlineTimer(5000))
                     .cause.isEmpty())
                state.SkipWithError("the deal could not be recorded");
            state.ResumeTiming();
        }
        const QList<record::PlayedDeal> played = readDeals(record->folder);
        const record::Record built = record::buildRecord(played, QDate(2026, 12, 15));
        const QString text = record::recordText(built);
        deals = std::size_t(played.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["deals"] = double(deals);
}

// The first look at a record of kHugeDeals, on the storage's thread: the window goes on.
void BM_BuildHugeRecord(benchmark::State& state) {
    static const StoredRecord record(
        kHugeDeals); // only when asked for: it takes a while, and 140 MB
    std::size_t deals = 0;
    for (auto _ : state) {
        const QList<record::PlayedDeal> played = readDeals(record.folder);
        const record::Record built = record::buildRecord(played, QDate(2026, 12, 15));
        const QString text = record::recordText(built);
        deals = std::size_t(played.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["deals"] = double(deals);
}

// ---- Summary -------------------------------------------------------------------------------

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...) {
    char buffer[256];
    std::va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, arguments);
    va_end(arguments);
    return buffer;
}

struct Result {
    double ns = 0; // real time per iteration
    benchmark::UserCounters counters;
};

// Shows every run as usual and keeps each benchmark's time: the median when it was repeated.
class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool repeated = run.repetitions > 1;
            if (repeated && !(run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                continue;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            results[run.run_name.function_name] = {run.GetAdjustedRealTime() * 1e9 / perSecond,
                                                   run.counters};
        }
    }

    std::map<std::string, Result> results;
};

// The lines of the summary: verdict, what was measured, the figure, the target.
class Summary {
public:
    explicit Summary(const std::map<std::string, Result>& results)
        : results_(results) {}

    const Result* find(const std::string& name) const {
        const auto it = results_.find(name);
        return it == results_.end() ? nullptr : &it->second;
    }

    void judge(bool pass, const std::string& what, const std::string& figure,
               const std::string& target) {
        add(pass ? "PASS" : "MISS", what, figure, target);
    }
    void inform(const std::string& what, const std::string& figure) { add("", what, figure, ""); }
    void missing(const std::string& what) { add("MISS", what, "not measured", ""); }

    const std::string& text() const { return text_; }

private:
    // The same columns as run.sh's lines.
    void add(const char* verdict, const std::string& what, const std::string& figure,
             const std::string& target) {
        std::string line =
            format("%-6s%-44s%-40s%s", verdict, what.c_str(), figure.c_str(), target.c_str());
        line.erase(line.find_last_not_of(' ') + 1);
        text_ += line + '\n';
    }

    const std::map<std::string, Result>& results_;
    std::string text_;
};

void summarise(Summary& summary, const std::vector<ListFile>& lists) {
    for (const ListFile& list : lists) {
        if (list.path.isEmpty())
            continue; // made in memory, never loaded
        for (const char* pages : {"fresh", "reused"}) {
            const std::string name = list.name + "/" + pages;
            const std::string what = "load, " + list.label + ", " + pages + " pages";
            const Result* load = summary.find("load/" + name);
            const Result* floor = summary.find("floor/" + name);
            if (!load || !floor) {
                summary.missing(what);
                continue;
            }
            const double ratio = load->ns / floor->ns;
            summary.judge(
                ratio <= 2.0, what,
                format("%.2fx floor (%.2f ms vs %.2f ms)", ratio, load->ns / 1e6, floor->ns / 1e6),
                "target <= 2x");
        }
    }

    for (const std::string kind : {"hit", "miss"}) {
        const std::string what = "lookup " + kind + ", 1M list";
        const Result* index = summary.find("contains/" + kind);
        const Result* scan = summary.find("scan/" + kind);
        if (!index || !scan) {
            summary.missing(what);
            continue;
        }
        const double speedup = scan->ns / index->ns;
        summary.judge(speedup >= 10000, what + ", vs scan",
                      format("%.0fx faster (scan %.2f ms)", speedup, scan->ns / 1e6),
                      "target >= 10000x");
        summary.judge(index->ns < 1000, what + ", time", format("%.0f ns", index->ns),
                      "target < 1000 ns");
        const double allocations = index->counters.at("allocations").value;
        summary.judge(
            allocations == 0, what + ", allocations per call",
            format("%g (%.0f calls counted)", allocations, index->counters.at("calls").value),
            "target 0");
    }

    {
        const Result* load = summary.find("definitions-load/fresh");
        const Result* read = summary.find("definitions-read/fresh");
        if (load && read) {
            summary.judge(load->ns < 50e6, "load definitions, shipped file",
                          format("%.2f ms, %.2fx its read (%.2f ms)", load->ns / 1e6,
                                 load->ns / read->ns, read->ns / 1e6),
                          "target < 50 ms");
        } else {
            summary.missing("load definitions, shipped file");
        }
        for (const std::string kind : {"hit", "miss"}) {
            if (const Result* lookup = summary.find("definition/" + kind))
                summary.judge(lookup->ns < 2000, "definition " + kind + ", shipped file",
                              format("%.0f ns", lookup->ns), "target < 2000 ns");
            else
                summary.missing("definition " + kind + ", shipped file");
        }
    }

    for (const ListFile& list : lists) {
        if (const Result* check = summary.find("check/" + list.name)) {
            summary.inform("check of five answers, " + list.label,
                           format("%.2f us, %.0f allocations", check->ns / 1e3,
                                  check->counters.at("allocations").value));
        }
        if (const Result* first = summary.find("first-check/" + list.name)) {
            summary.inform("first check after start-up, " + list.label,
                           format("%.2f ms (the index built on the way)", first->ns / 1e6));
        }
        if (const Result* solve = summary.find("solve/" + list.name)) {
            const std::string what = "best answers of a deal, " + list.label;
            if (list.name == "shipped")
                summary.judge(solve->ns < 2e6, what, format("%.2f ms", solve->ns / 1e6),
                              "target < 2 ms");
            else
                summary.inform(what, format("%.2f ms", solve->ns / 1e6));
        }
        if (const Result* newGame = summary.find("new-game/" + list.name)) {
            const Result* floor = summary.find("entry-pass/" + list.name);
            const double target = list.name == "shipped" ? 100e6 : 500e6;
            summary.judge(newGame->ns < target, "new game, " + list.label,
                          floor ? format("%.2f ms, %.1fx a pass over the entries",
                                         newGame->ns / 1e6, newGame->ns / floor->ns)
                                : format("%.2f ms", newGame->ns / 1e6),
                          format("target < %.0f ms", target / 1e6));
        }
        if (const Result* deal = summary.find("deal/" + list.name)) {
            summary.inform("deal, " + list.label,
                           format("%.2f us, %.0f allocations", deal->ns / 1e3,
                                  deal->counters.at("allocations").value));
        }
    }

    if (const Result* record = summary.find("record/deal")) {
        summary.judge(record->ns < 5e6, "recording a finished deal",
                      format("%.3f ms", record->ns / 1e6), "target < 5 ms");
    } else {
        summary.missing("recording a finished deal");
    }
    for (const auto& [name, what] :
         {std::pair{"record/first-build", "record of 10,000 deals, first look"},
          {"record/build", "record of 10,000+ deals, later looks"}}) {
        if (const Result* build = summary.find(name))
            summary.judge(build->ns < 5e6, what, format("%.2f ms", build->ns / 1e6),
                          "target < 5 ms");
        else
            summary.missing(what);
    }
    if (const Result* huge = summary.find("record/first-build-huge"))
        summary.inform("record of 1,000,000 deals, first look", format("%.2f s", huge->ns / 1e9));
    else
        summary.missing("record of 1,000,000 deals, first look");
}

// ---- Start ---------------------------------------------------------------------------------

// False when the wrapped allocator is not in use, so that a count of zero can be trusted.
bool allocationsAreCounted() {
    const std::uint64_t before = bench::allocationCount();
    auto* viaNew = new int(1);
    benchmark::DoNotOptimize(viaNew);
    delete viaNew;
    QString viaQt(100, u'x');
    benchmark::DoNotOptimize(viaQt.data());
    return bench::allocationCount() - before >= 2;
}

wordlist::WordList loadOrExit(const ListFile& list) {
    const platform::QtFileSystem files;
    auto [words, failure] = wordlist::loadWordList(files, list.path);
    if (failure) {
        std::fprintf(stderr, "quandril_bench: %s\n", qPrintable(failure->message));
        std::exit(1);
    }
    return std::move(words);
}

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    QString bigListPath;
    QString summaryPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--big-list=")) {
            bigListPath = QString::fromLocal8Bit(arg.substr(11));
        } else if (arg.starts_with("--summary=")) {
            summaryPath = QString::fromLocal8Bit(arg.substr(10));
        } else {
            std::fprintf(stderr,
                         "usage: %s [benchmark options] [--big-list=FILE] [--summary=FILE]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!allocationsAreCounted()) {
        std::fprintf(stderr, "quandril_bench: the allocation counter is not in use\n");
        return 1;
    }

    // Without a list from run.sh, make one here: the same generator, so the same bytes.
    QTemporaryDir scratch;
    if (bigListPath.isEmpty()) {
        bigListPath = scratch.filePath(QStringLiteral("words.dat"));
        QFile file(bigListPath);
        const QByteArray text = bench::generatedWordList();
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "quandril_bench: cannot write %s\n", qPrintable(bigListPath));
            return 1;
        }
    }
    const std::vector<ListFile> lists{
        {"shipped", "shipped list", QStringLiteral(QUANDRIL_SHIPPED_WORDS)},
        {"generated", "1M list", bigListPath},
    };
    // Made in memory: only New Game is timed on them.
    const std::vector<ListFile> anagramLists{
        {"anagrams", "5,040 anagrams", {}},
        {"anagrams-1M", "1M anagrams", {}},
    };

    const ListFile definitionsFile{"definitions", "shipped definitions",
                                   QStringLiteral(QUANDRIL_SHIPPED_DEFINITIONS)};

    const wordlist::WordList shipped = loadOrExit(lists[0]);
    const wordlist::Definitions definitions =
        wordlist::loadDefinitions(platform::QtFileSystem(), definitionsFile.path);
    if (definitions.isEmpty()) {
        std::fprintf(stderr, "quandril_bench: no definitions in %s\n",
                     qPrintable(definitionsFile.path));
        return 1;
    }
    // Defined words of the shipped list, base and inflected forms alike, and words it lacks.
    const auto defined = [&](const QString& w) { return definitions.definition(w).has_value(); };
    bench::SplitMix definitionRandom(0xDEF);
    const std::vector<QString> definedWords =
        drawWords(shipped, kLookupQueries, definitionRandom, defined);
    std::vector<QString> undefinedWords;
    for (const QString& word : definedWords)
        undefinedWords.push_back(unknownVariant(word, definitionRandom, defined));
    const wordlist::WordList generated = loadOrExit(lists[1]);
    const Queries queries = makeQueries(generated, kLookupQueries);
    const std::vector<QString> scanHits(queries.hits.begin(), queries.hits.begin() + kScanQueries);
    const std::vector<QString> scanMisses(queries.misses.begin(),
                                          queries.misses.begin() + kScanQueries);
    const std::vector<Board> shippedBoards = makeBoards(shipped, 256);
    const std::vector<Board> generatedBoards = makeBoards(generated, 256);
    const wordlist::WordList anagrams(anagramList(5040));
    const wordlist::WordList anagrams1M(anagramList(1'000'000));
    const std::vector<Board> anagramBoards = makeBoards(anagrams, 16);
    const std::vector<Board> anagram1MBoards = makeBoards(anagrams1M, 16);

    // Loading is judged by the median of five repetitions, each floor next to its load: a few
    // milliseconds are easily spoilt by a neighbour on the machine.
    for (const ListFile& list : lists) {
        for (const auto& [pages, suffix] :
             {std::pair{Pages::Fresh, "fresh"}, {Pages::Reused, "reused"}}) {
            const std::string name = list.name + "/" + suffix;
            benchmark::RegisterBenchmark(("floor/" + name).c_str(), BM_Floor,
                                         LoadData{&list, pages})
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(("load/" + name).c_str(), BM_Load, LoadData{&list, pages})
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.3)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    for (const auto& [pages, suffix] :
         {std::pair{Pages::Fresh, "fresh"}, {Pages::Reused, "reused"}}) {
        benchmark::RegisterBenchmark((std::string("definitions-read/") + suffix).c_str(),
                                     BM_ReadDefinitions, LoadData{&definitionsFile, pages})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("definitions-load/") + suffix).c_str(),
                                     BM_LoadDefinitions, LoadData{&definitionsFile, pages})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("definition/hit", BM_Definition,
                                 DefinitionData{&definitions, &definedWords, true})
        ->MinTime(0.5);
    benchmark::RegisterBenchmark("definition/miss", BM_Definition,
                                 DefinitionData{&definitions, &undefinedWords, false})
        ->MinTime(0.5);
    benchmark::RegisterBenchmark("contains/hit", BM_Contains,
                                 LookupData{&generated, &queries.hits, true})
        ->MinTime(0.5);
    benchmark::RegisterBenchmark("contains/miss", BM_Contains,
                                 LookupData{&generated, &queries.misses, false})
        ->MinTime(0.5);
    benchmark::RegisterBenchmark("scan/hit", BM_Scan, LookupData{&generated, &scanHits, true})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kScanQueries);
    benchmark::RegisterBenchmark("scan/miss", BM_Scan, LookupData{&generated, &scanMisses, false})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kScanQueries);
    for (const auto& [list, words, boards] :
         {std::tuple{&lists[0], &shipped, &shippedBoards},
          std::tuple{&lists[1], &generated, &generatedBoards}}) {
        benchmark::RegisterBenchmark(("check/" + list->name).c_str(), BM_Check,
                                     GameData{words, boards})
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.3);
        benchmark::RegisterBenchmark(("deal/" + list->name).c_str(), BM_Deal, words)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.3);
        benchmark::RegisterBenchmark(("first-check/" + list->name).c_str(), BM_FirstCheck,
                                     LoadData{list, Pages::Fresh})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("solve/" + list->name).c_str(), BM_Solve,
                                     GameData{words, boards})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }

    for (const auto& [list, words, boards] :
         {std::tuple{&lists[0], &shipped, &shippedBoards},
          std::tuple{&lists[1], &generated, &generatedBoards},
          std::tuple{&anagramLists[0], &anagrams, &anagramBoards},
          std::tuple{&anagramLists[1], &anagrams1M, &anagram1MBoards}}) {
        // Each New Game next to its floor, five times over: a neighbour on the machine can spoil
        // a run of a few milliseconds.
        benchmark::RegisterBenchmark(("entry-pass/" + list->name).c_str(), BM_EntryPass, words)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("new-game/" + list->name).c_str(), BM_NewGame,
                                     GameData{words, boards})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }

    // A real file in the temporary folder, on whatever disk that is, as the player's would be.
    const StoredRecord record(kStoredDeals);
    const StoredRecord growing(kStoredDeals); // one that the deals recorded here are added to
    benchmark::RegisterBenchmark("record/deal", BM_RecordDeal, &growing)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
    // The first look before the later ones, which add to the record.
    for (const auto& [name, first] :
         {std::pair{"record/first-build", true}, {"record/build", false}}) {
        benchmark::RegisterBenchmark(name, BM_BuildRecord, &record, first)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("record/first-build-huge", BM_BuildHugeRecord)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    Summary summary(reporter.results);
    std::vector<ListFile> allLists = lists;
    allLists.insert(allLists.end(), anagramLists.begin(), anagramLists.end());
    summarise(summary, allLists);
    std::fputs(summary.text().c_str(), stdout);
    if (!summaryPath.isEmpty()) {
        QFile file(summaryPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
            file.write(summary.text().c_str()) < 0) {
            std::fprintf(stderr, "quandril_bench: cannot write %s\n", qPrintable(summaryPath));
            return 1;
        }
    }
    return 0;
}
