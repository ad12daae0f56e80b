#include "platform/mdb_reader.h"

#include <QFileInfo>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <mdbtools.h>
}

int AccessTable::column(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

constexpr size_t kBindSize = 65536;  // longest text or memo value kept whole

class MdbDatabase final : public AccessDatabase {
public:
    explicit MdbDatabase(MdbHandle* mdb) : m_mdb(mdb) {}
    ~MdbDatabase() override { mdb_close(m_mdb); }

    QStringList tables() const override {
        QStringList names;
        if (!mdb_read_catalog(m_mdb, MDB_TABLE)) return names;
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                names << QString::fromUtf8(entry->object_name);
        }
        return names;
    }

    std::optional<AccessTable> readTable(const QString& name) const override {
        // Look the table up in the catalog ourselves: the name is never handed to a query.
        if (!mdb_read_catalog(m_mdb, MDB_TABLE)) return std::nullopt;
        MdbCatalogEntry* found = nullptr;
        for (unsigned i = 0; i < m_mdb->num_catalog && !found; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE &&
                QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
                found = entry;
        }
        if (!found) return std::nullopt;
        MdbTableDef* table = mdb_read_table(found);
        if (!table) return std::nullopt;
        AccessTable out;
        if (!mdb_read_columns(table)) {
            mdb_free_tabledef(table);
            return std::nullopt;
        }
        const unsigned n = table->num_cols;
        std::vector<std::unique_ptr<char[]>> bound(n);
        std::vector<int> lengths(n, 0);
        for (unsigned c = 0; c < n; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            out.columns << QString::fromUtf8(col->name);
            bound[c].reset(new char[kBindSize + 1]);
            bound[c][0] = '\0';
            mdb_bind_column(table, int(c) + 1, bound[c].get(), &lengths[c]);
        }
        mdb_rewind_table(table);
        out.rows.reserve(int(table->num_rows));
        while (mdb_fetch_row(table)) {
            QVector<std::optional<QString>> row;
            row.resize(qsizetype(n));
            for (unsigned c = 0; c < n; ++c) {
                if (lengths[c] > 0) row[int(c)] = QString::fromUtf8(bound[c].get(), qsizetype(std::strlen(bound[c].get())));
            }
            out.rows.push_back(std::move(row));
        }
        mdb_free_tabledef(table);
        return out;
    }

private:
    MdbHandle* m_mdb;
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
    if (info.size() < MDB_PGSIZE / 2) return fail(QStringLiteral("not an Access database: ") + path);
    MdbHandle* mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) return fail(QStringLiteral("not an Access database: ") + path);
    if (mdb->f && mdb->f->jet_version == MDB_VER_JET3 && jet3Charset && *jet3Charset) {
        // libmdb takes the code page of Jet 3 texts from its environment when it sets up iconv.
        const char* before = std::getenv("MDB_JET3_CHARSET");
        const std::string saved = before ? before : "";
        mdb_iconv_close(mdb);
        setenv("MDB_JET3_CHARSET", jet3Charset, 1);
        mdb_iconv_init(mdb);
        if (before) setenv("MDB_JET3_CHARSET", saved.c_str(), 1);
        else unsetenv("MDB_JET3_CHARSET");
    }
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb, kBindSize);
    if (!mdb_read_catalog(mdb, MDB_ANY)) {
        mdb_close(mdb);
        return fail(QStringLiteral("not an Access database: ") + path);
    }
    return std::make_unique<MdbDatabase>(mdb);
}

void SetAccessOpener(AccessOpener opener) { Opener() = std::move(opener); }

std::unique_ptr<AccessDatabase> OpenAccessFile(const QString& path, QString* error, const char* jet3Charset) {
    if (Opener()) return Opener()(path, error);
    return OpenAccessReadOnly(path, error, jet3Charset);
}
