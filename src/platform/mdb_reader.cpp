#include "platform/mdb_reader.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <mdbtools.h>
}

int AccessTable::column(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// libmdb trusts the file it reads: a damaged or hostile one can make it read out of bounds,
// allocate without end or never finish. So every read runs in a child process of ours,
// limited in memory and time, and hands its result back through a pipe; a child that dies or
// overruns means "this file cannot be read", never the end of the program.

#if defined(__SANITIZE_ADDRESS__)
#define QENTA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QENTA_ASAN 1
#endif
#endif
#ifndef QENTA_ASAN
#define QENTA_ASAN 0
#endif

namespace {

constexpr size_t kBindSize = 65536;  // a value's room at the first read
// libmdb converts a value into at most the bind size and stops a character before the end,
// without a word: a value this long may be part of a longer one.
constexpr size_t kMayBeCut = kBindSize - 8;
int gTimeoutMs = 30000;

// Exit codes of the child.
enum : int { kChildOk = 0, kChildNotADatabase = 3, kChildNoTable = 4, kChildDamaged = 5, kChildCrashed = 70 };

const QString kNotAccess = QStringLiteral("not an Access database: ");
const QString kDamaged = QStringLiteral("damaged Access database: ");

// ---- in the child: libmdb itself ----------------------------------------------------------------

// Reads the table's rows to the end and counts them. libmdb takes a page past the end of a cut
// file for the end of the table, so a table read in part looks whole; its definition holds the
// number of rows, which a table read whole matches.
bool childReadsWhole(MdbTableDef* table, const std::function<void()>& eachRow = {}) {
    mdb_rewind_table(table);
    unsigned rows = 0;
    while (mdb_fetch_row(table)) {
        ++rows;
        if (eachRow) eachRow();
    }
    return rows == table->num_rows;
}

// The object catalog (the table on page 2) read whole: a file cut short, or with catalog pages
// that do not read, lists only some of its tables.
bool childCatalogWhole(MdbHandle* mdb) {
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    std::strncpy(objects.object_name, "MSysObjects", sizeof objects.object_name - 1);
    MdbTableDef* table = mdb_read_table(&objects);
    if (!table) return false;
    const bool whole = mdb_read_columns(table) && childReadsWhole(table);
    mdb_free_tabledef(table);
    return whole;
}

// A handle on the file, or nothing with `code` saying why.
MdbHandle* childOpen(const QByteArray& path, const QByteArray& jet3Charset, int* code = nullptr) {
    if (code) *code = kChildNotADatabase;
    MdbHandle* mdb = mdb_open(path.constData(), MDB_NOFLAGS);
    if (!mdb) return nullptr;
    if (mdb->f && mdb->f->jet_version == MDB_VER_JET3 && !jet3Charset.isEmpty()) {
        // libmdb takes the code page of Jet 3 texts from its environment when it sets up iconv
        // (only the child's own environment changes).
        mdb_iconv_close(mdb);
        setenv("MDB_JET3_CHARSET", jet3Charset.constData(), 1);
        mdb_iconv_init(mdb);
    }
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb, kBindSize);
    if (!mdb_read_catalog(mdb, MDB_ANY)) {
        mdb_close(mdb);
        return nullptr;
    }
    if (!childCatalogWhole(mdb)) {
        if (code) *code = kChildDamaged;
        mdb_close(mdb);
        return nullptr;
    }
    return mdb;
}

QStringList childTables(MdbHandle* mdb) {
    QStringList names;
    if (!mdb_read_catalog(mdb, MDB_TABLE)) return names;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

// The memo in `col` of the row just fetched (its page still in pg_buf), read whole: read again
// with room for the longest text its stored bytes can make (each stored byte at most 3 of
// UTF-8). Nothing when it cannot be (a value of another kind, or one that fills even that room).
std::optional<QString> childWholeMemo(MdbHandle* mdb, MdbColumn* col) {
    constexpr int kHead = 12;  // the length with its flags, where the value goes on, 4 unused
    if (col->col_type != MDB_MEMO || col->cur_value_len < kHead) return std::nullopt;
    const auto head = quint32(mdb_get_int32(mdb->pg_buf, col->cur_value_start));
    size_t stored = head & 0x00ffffff;  // on pages of its own
    if (head & 0x80000000)
        stored = size_t(col->cur_value_len - kHead);  // in the row itself
    else if (head & 0x40000000)
        stored = size_t(qMax<ssize_t>(mdb->fmt->pg_size, 0));  // in one page's row
    const size_t room = stored * 3 + 16;
    const size_t before = mdb->bind_size;
    mdb_set_bind_size(mdb, room);
    char* text = mdb_col_to_string(mdb, mdb->pg_buf, col->cur_value_start, col->col_type, col->cur_value_len);
    mdb_set_bind_size(mdb, before);
    if (!text) return std::nullopt;
    const size_t n = strnlen(text, room);
    std::optional<QString> whole;
    if (n + 8 < room) whole = QString::fromUtf8(text, qsizetype(n));
    g_free(text);
    return whole;
}

// The table whole into `out`: kChildOk, kChildNoTable, or kChildDamaged for a table the catalog
// lists that does not read whole, or a value of it that does not (no value is handed out in part).
bool isNumberColumn(int type) {
    switch (type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return true;
    default: return false;
    }
}

int childReadTable(MdbHandle* mdb, const QString& name, AccessTable& out) {
    // Look the table up in the catalog ourselves: the name is never handed to a query.
    if (!mdb_read_catalog(mdb, MDB_TABLE)) return kChildDamaged;
    MdbCatalogEntry* found = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog && !found; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
            found = entry;
    }
    if (!found) return kChildNoTable;
    MdbTableDef* table = mdb_read_table(found);
    if (!table) return kChildDamaged;
    if (!mdb_read_columns(table)) {
        mdb_free_tabledef(table);
        return kChildDamaged;
    }
    const unsigned n = table->num_cols;
    std::vector<std::unique_ptr<char[]>> bound(n);
    std::vector<int> lengths(n, 0);
    for (unsigned c = 0; c < n; ++c) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
        out.columns << QString::fromUtf8(col->name);
        out.numeric << isNumberColumn(col->col_type);
        bound[c].reset(new char[kBindSize + 1]);
        bound[c][0] = '\0';
        mdb_bind_column(table, int(c) + 1, bound[c].get(), &lengths[c]);
    }
    bool valuesWhole = true;
    const bool whole = childReadsWhole(table, [&] {
        QVector<std::optional<QString>> row;
        row.resize(qsizetype(n));
        for (unsigned c = 0; c < n; ++c) {
            if (lengths[c] <= 0) continue;
            const size_t length = strnlen(bound[c].get(), kBindSize + 1);
            if (length < kMayBeCut) {
                row[int(c)] = QString::fromUtf8(bound[c].get(), qsizetype(length));
                continue;
            }
            row[int(c)] = childWholeMemo(mdb, static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c)));
            if (!row[int(c)]) valuesWhole = false;
        }
        out.rows.push_back(std::move(row));
    });
    mdb_free_tabledef(table);
    return whole && valuesWhole ? kChildOk : kChildDamaged;
}

[[noreturn]] void childCrashed(int) { _exit(kChildCrashed); }

void writeAll(int fd, const QByteArray& bytes) {
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(kChildCrashed);
        at += n;
    }
}

// Keeps a runaway allocation from taking the machine's memory (the child's own limit; not
// under AddressSanitizer, which reserves its shadow memory as address space).
void limitChildMemory() {
#if !QENTA_ASAN
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
    const rlimit rl{limit, limit};
    setrlimit(RLIMIT_AS, &rl);
#endif
}

// ---- in the parent: one child per read ----------------------------------------------------------

enum class Outcome { Ok, NotADatabase, NoTable, Damaged, Unreadable };

// Runs work(out) in a child process; out is what the child wrote when it ended with kChildOk.
template <typename Work>
Outcome runInChild(Work work, QByteArray& out) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Outcome::Unreadable;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return Outcome::Unreadable;
    }
    if (pid == 0) {
        close(fds[0]);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, childCrashed);
        // What libmdb prints about a broken file is no message for the user.
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
        limitChildMemory();
        QByteArray result;
        const int code = work(result);
        if (code == kChildOk) writeAll(fds[1], result);
        _exit(code);
    }
    close(fds[1]);
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    char buf[65536];
    for (;;) {
        const qint64 left = gTimeoutMs - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int r = poll(&p, 1, int(qMin<qint64>(left, 1000)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            timedOut = true;
            break;
        }
        if (r == 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the child closed its end: it has ended
        out.append(buf, n);
    }
    close(fds[0]);
    if (timedOut) kill(pid, SIGKILL);  // our own child, and only it
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status)) return Outcome::Unreadable;
    switch (WEXITSTATUS(status)) {
    case kChildOk: return Outcome::Ok;
    case kChildNotADatabase: return Outcome::NotADatabase;
    case kChildNoTable: return Outcome::NoTable;
    case kChildDamaged: return Outcome::Damaged;
    default: return Outcome::Unreadable;
    }
}

QDataStream& operator<<(QDataStream& s, const AccessTable& t) {
    s << t.columns << t.numeric << qint64(t.rows.size());
    for (const auto& row : t.rows) {
        s << qint64(row.size());
        for (const auto& cell : row) {
            s << bool(cell.has_value());
            if (cell) s << *cell;
        }
    }
    return s;
}

bool readTableFrom(QDataStream& s, AccessTable& t) {
    qint64 rows = 0;
    s >> t.columns >> t.numeric >> rows;
    for (qint64 r = 0; r < rows && s.status() == QDataStream::Ok; ++r) {
        qint64 cells = 0;
        s >> cells;
        QVector<std::optional<QString>> row;
        for (qint64 c = 0; c < cells && s.status() == QDataStream::Ok; ++c) {
            bool has = false;
            s >> has;
            // Made in place (a NULL until read): moving an empty optional in makes GCC warn of
            // a string it thinks unset.
            row.resize(row.size() + 1);
            if (has) s >> row.back().emplace();
        }
        t.rows.push_back(std::move(row));
    }
    return s.status() == QDataStream::Ok;
}

class MdbDatabase final : public AccessDatabase {
public:
    MdbDatabase(QByteArray path, QByteArray jet3Charset) : m_path(std::move(path)), m_charset(std::move(jet3Charset)) {}

    QStringList tables() const override {
        QByteArray out;
        const Outcome o = runInChild(
            [&](QByteArray& result) {
                MdbHandle* mdb = childOpen(m_path, m_charset);
                if (!mdb) return int(kChildNotADatabase);
                QDataStream s(&result, QIODevice::WriteOnly);
                s << childTables(mdb);
                mdb_close(mdb);
                return int(kChildOk);
            },
            out);
        QStringList names;
        if (o != Outcome::Ok) return names;
        QDataStream s(out);
        s >> names;
        return s.status() == QDataStream::Ok ? names : QStringList();
    }

    std::optional<AccessTable> readTable(const QString& name) const override {
        QByteArray out;
        const Outcome o = runInChild(
            [&](QByteArray& result) {
                int code = kChildNotADatabase;
                MdbHandle* mdb = childOpen(m_path, m_charset, &code);
                if (!mdb) return code;
                AccessTable t;
                code = childReadTable(mdb, name, t);
                mdb_close(mdb);
                if (code != kChildOk) return code;
                QDataStream s(&result, QIODevice::WriteOnly);
                s << t;
                return int(kChildOk);
            },
            out);
        if (o != Outcome::Ok) return std::nullopt;
        AccessTable t;
        QDataStream s(out);
        if (!readTableFrom(s, t)) return std::nullopt;
        return t;
    }

private:
    QByteArray m_path, m_charset;
};

AccessOpener& Opener() {
    static AccessOpener opener;
    return opener;
}

}  // namespace

std::unique_ptr<AccessDatabase> OpenAccessReadOnly(const QString& path, QString* error, const char* jet3Charset) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<AccessDatabase>();
    };
    const QFileInfo info(path);
    if (!info.isFile()) return fail(QStringLiteral("file not found: ") + path);
    if (info.size() < MDB_PGSIZE / 2) return fail(kNotAccess + path);
    const QByteArray file = QFile::encodeName(path);
    const QByteArray charset = jet3Charset ? QByteArray(jet3Charset) : QByteArray();
    QByteArray out;
    const Outcome o = runInChild(
        [&](QByteArray&) {
            int code = kChildNotADatabase;
            MdbHandle* mdb = childOpen(file, charset, &code);
            if (!mdb) return code;
            mdb_close(mdb);
            return int(kChildOk);
        },
        out);
    if (o == Outcome::NotADatabase) return fail(kNotAccess + path);
    if (o != Outcome::Ok) return fail(kDamaged + path);
    return std::make_unique<MdbDatabase>(file, charset);
}

bool AccessFileDamaged(const QString& error) { return error.startsWith(kDamaged); }

void SetAccessOpener(AccessOpener opener) { Opener() = std::move(opener); }

std::unique_ptr<AccessDatabase> OpenAccessFile(const QString& path, QString* error, const char* jet3Charset) {
    if (Opener()) return Opener()(path, error);
    return OpenAccessReadOnly(path, error, jet3Charset);
}

void SetAccessReadTimeoutMs(int ms) { gTimeoutMs = ms > 0 ? ms : 30000; }
int AccessReadTimeoutMs() { return gTimeoutMs; }
