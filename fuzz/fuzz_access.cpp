// The Access reader on the fuzzer's bytes written as a file (seeds: the sample files the tests
// read). Whatever libmdb makes of a broken file, the reader must come back: a list of tables,
// the tables' rows, or an error.
#include "fuzz_input.h"
#include "platform/mdb_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A read that never ends is ended by the reader; the fuzzer need not wait 30 s for it.
    SetAccessReadTimeoutMs(3000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::ScratchFile(QStringLiteral("input.mdb"));
    if (!fuzz::WriteFile(path, fuzz::Bytes(data, size))) return 0;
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
