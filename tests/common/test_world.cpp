// The world every test program's tests run in (test_env.h): the temporary folders, what each test
// starts from, and the run of the program's tests under the application its main makes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include "common/test_env.h"
#include "foundation/lib_log.h"
#include "foundation/run_memory.h"

namespace {
QTemporaryDir* gRoot = nullptr;
// What a run keeps in memory, made anew for each test.
std::unique_ptr<RunMemory> gRun;
// The program folder came from outside (a test that starts this program as its child hands it
// its own): the caller owns what is in it.
bool gOwnProgramFolder = true;
const QStringList kWorldFolders = {QStringLiteral("home"), QStringLiteral("config"), QStringLiteral("runtime")};

// Removes a file or a folder with all it holds, read-only folders too; links are removed, never
// followed.
bool RemoveAll(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) return QFile::remove(path);
    QFile::setPermissions(path, info.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bool removed = true;
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        removed = RemoveAll(entry.filePath()) && removed;
    return QDir().rmdir(path) && removed;
}

// The folders each test gets anew: the program folder (when it is ours) and the temporary
// folder (TMPDIR), where the worlds of children this program starts land too, so that one a
// test killed goes with it.
void MakeFreshFolders() {
    const QDir root(testenv::Root());
    if (gOwnProgramFolder) root.mkdir(QStringLiteral("program"));
    root.mkdir(QStringLiteral("tmp"));
}

// Each test starts from what the one test of a process would find: an empty program folder and
// nothing another test left beside it, and what a run keeps in memory as at a start (a fresh
// RunMemory: the log's own clock, the day log's once-a-run notice not yet given, no balance read
// counted, no feedback reply kept).
class FreshWorld : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        const QDir root(testenv::Root());
        for (const QString& name : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (kWorldFolders.contains(name) || (!gOwnProgramFolder && name == QLatin1String("program"))) continue;
            if (!RemoveAll(root.filePath(name))) ADD_FAILURE() << "left from an earlier test: " << name.toStdString();
        }
        MakeFreshFolders();
        gRun.reset();
        gRun = std::make_unique<RunMemory>();
    }
};
}  // namespace

namespace testenv {
QString Root() { return gRoot->path(); }
QString ProgramFolder() { return qEnvironmentVariable("QENTA_HOME"); }
QString ReadDayLog(const QString& suffix) {
    QFile f(DayLogPath(suffix));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
void ClearProgramFolder() {
    const QDir d(ProgramFolder());
    for (const QString& n : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        RemoveAll(d.filePath(n));
}
bool WaitFor(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return pred();
}
void DeleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
int RunTests(int argc, char** argv, const AppMaker& makeApp, const QList<::testing::TestEventListener*>& listeners) {
    gRoot = new QTemporaryDir;
    const QString root = gRoot->path();
    for (const QString& sub : kWorldFolders) QDir(root).mkpath(sub);
    qputenv("HOME", (root + "/home").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    gOwnProgramFolder = qEnvironmentVariableIsEmpty("QENTA_HOME");
    if (gOwnProgramFolder) qputenv("QENTA_HOME", (root + "/program").toUtf8());
    qputenv("TMPDIR", (root + "/tmp").toUtf8());
    MakeFreshFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Discovery (--gtest_list_tests) must not need anything else.
    const std::unique_ptr<QCoreApplication> app = makeApp(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    for (::testing::TestEventListener* l : listeners) ::testing::UnitTest::GetInstance()->listeners().Append(l);
    const int rc = RUN_ALL_TESTS();
    gRun.reset();
    RemoveAll(root);  // read-only folders a test left too
    delete gRoot;
    return rc;
}
}  // namespace testenv
