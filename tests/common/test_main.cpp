#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSpontaneKeyEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include "common/test_env.h"
#include "common/when_modal.h"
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

// A test that waited for a dialog which never came fails, and its wait goes with it.
class PendingModalCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { testenv::ExpectNoModalActPending(); }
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
bool CloseAsTheUserDoes(QWidget* w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w->window(), &e);
    return e.isAccepted();
}
void DropTextAsTheUserDoes(QWidget* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at(box->width() - 3, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&enter);
    QApplication::instance()->notify(box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&drop);
    QApplication::instance()->notify(box, &drop);
}
void DeleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
void PutText(QWidget* box, const QString& text, TextWay way) {
    switch (way) {
    case TextWay::Keys: QTest::keyClicks(box, text); break;
    case TextWay::Paste:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case TextWay::PasteFromMenu:
        QApplication::clipboard()->setText(text);
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->paste();
        break;
    case TextWay::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    }
}
void TypeOver(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
}  // namespace testenv

int main(int argc, char** argv) {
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
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PendingModalCheck);
    const int rc = RUN_ALL_TESTS();
    gRun.reset();
    RemoveAll(root);  // read-only folders a test left too
    delete gRoot;
    return rc;
}
