// The Access reader on the fuzzer's bytes written as a file (seeds: the sample files the tests
// read). Whatever libmdb makes of a broken file, the reader must come back: a list of tables,
// the tables' rows, or an error.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_input.h"
#include "platform/mdb_reader.h"

namespace {
QTemporaryDir* gDir = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where there is such a folder: the writes sync their file.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    std::atexit([] { delete gDir; });
    gDir = new QTemporaryDir(base + QStringLiteral("/qenta_fuzz_access.XXXXXX"));
    // A read that never ends is ended by the reader; the fuzzer need not wait 30 s for it.
    SetAccessReadTimeoutMs(3000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = gDir->filePath(QStringLiteral("input.mdb"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QString error;
    const auto db = OpenAccessReadOnly(path, &error);
    if (!db) {
        fuzz::Check(!error.isEmpty());
        return 0;
    }
    for (const QString& name : db->tables()) {
        const auto table = db->readTable(name);
        if (!table) continue;
        for (const auto& row : table->rows) fuzz::Check(row.size() == table->columns.size());
    }
    return 0;
}
