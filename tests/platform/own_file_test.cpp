#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "common/planted_files.h"
#include "common/test_env.h"
#include "counter/counter_journal.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "platform/settings_store.h"
#include "platform/secret_store.h"
#include "foundation/notice.h"
#include "foundation/lib_misc.h"
#include "foundation/lib_error.h"
#include "foundation/lib_jet.h"
#include "foundation/lib_picture.h"
#include "foundation/menu_pictures.h"
#include "platform/own_file.h"
#include "platform/utility_library.h"
#include "platform/xls_workbook.h"
#include "service/test_service.h"

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

QByteArray pngBytes() {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

void writeKey(const QString& file, const QString& section, const QString& key) {
    UtilityLibrary u;
    u.SetFileName(file);
    EXPECT_TRUE(u.WriteKey(section, key, QStringLiteral("값")));
}

// One of the program's own names and the write that goes to it as the program makes it.
struct FixedName {
    const char* what;
    std::function<QString()> path;
    std::function<void(const QString& path)> write;
};

QList<FixedName> fixedNames(testsvc::TestService& svc) {
    const QString picture = svc.baseUrl() + QStringLiteral("/img/101.png");
    const auto xls = [](const QString& path) {
        XlsSheet sheet;
        sheet.AddText(0, 0, QStringLiteral("010-1234-5678"));
        QString error;
        EXPECT_TRUE(sheet.Save(path, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    };
    const auto thumbnail = [](const QString& path) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::blue);
        picSave().SavePicture(img, path, picSave::Png, 70);
    };
    const auto download = [picture](const QString& path) {
        QString error;
        EXPECT_TRUE(DownloadMenuPicture(picture, path, &error)) << error.toStdString();
    };
    return {
        {"day log", [] { return DayLogPath(); }, [](const QString&) { LogWrite(QStringLiteral("한 줄")); }},
        {"Patch.ini", [] { return ProgramPath(QStringLiteral("Patch.ini")); },
         [](const QString& p) { writeKey(p, QStringLiteral("Patch"), QStringLiteral("Result")); }},
        {"ForceUpgrade.ini", [] { return ProgramPath(QStringLiteral("ForceUpgrade.ini")); },
         [](const QString& p) { writeKey(p, QStringLiteral("Upgrade"), QStringLiteral("ForceUpgrade")); }},
        {"Qenta.ini", [] { return ProgramPath(QStringLiteral("Qenta.ini")); },
         [](const QString&) {
             EXPECT_TRUE(SetQentaSetting(QStringLiteral("Service"), QStringLiteral("Host"), QStringLiteral("x")));
         }},
        {"Plaxon.cfg", [] { return ProgramPath(QStringLiteral("Plaxon.cfg")); },
         [](const QString& p) { writeKey(p, QStringLiteral("문자"), QStringLiteral("문자1")); }},
        {"menu_img/101.png", [] { return MenuImageFile(QStringLiteral("101.png")); }, download},
        {"menu_img/logo.png", [] { return MenuImageFile(QStringLiteral("logo.png")); }, download},
        {"menu_img/101_s.png", [] { return MenuImageFile(QStringLiteral("101_s.png")); }, thumbnail},
        {"menu_img/logo_s.png", [] { return MenuImageFile(QStringLiteral("logo_s.png")); }, thumbnail},
        {"menu_img/101.png copied from its thumbnail", [] { return MenuImageFile(QStringLiteral("101.png")); },
         [thumbnail](const QString& p) {
             const QString small = MenuImageFile(QStringLiteral("101_s.png"));
             thumbnail(small);
             EXPECT_TRUE(CopyToOwnFile(small, p));
         }},
        {"mvkMaster.lock", [] { return ProgramPath(QStringLiteral("mvkMaster.lock")); },
         [](const QString&) {
             // A replace an ended program cut short is removed only under the lock: so it was had.
             const QString left = ProgramPath(QStringLiteral("mvkMaster.pending.new.ended"));
             ASSERT_TRUE(WriteOwnFile(left, "cut short"));
             JournalTakeInterruptedBookings();
             EXPECT_FALSE(QFileInfo::exists(left));
         }},
        {"테마분석_결과.xls", [] { return ProgramPath(QStringLiteral("테마분석_결과.xls")); }, xls},
        {"테마분석_결과.log", [] { return ProgramPath(QStringLiteral("테마분석_결과.log")); },
         [](const QString& p) { EXPECT_TRUE(AppendOwnFile(p, "2026-01-01 00:00:00  테마분석_결과.xls  1 rows  OK\r\n")); }},
        {"write probe", [] { return ProgramPath(QStringLiteral(".qenta-write-check-") + QString::number(::getpid())); },
         [](const QString&) { EXPECT_EQ(ProgramFolderWriteError(), 0); }},
    };
}

class OwnFiles : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(MenuImageFile(QString()));
        svc.setReply(QStringLiteral("/img/101.png"), testsvc::Reply{200, pngBytes(), "image/png"});
    }
    testsvc::TestService svc;
    QTemporaryDir outside;  // another place of the user's, outside the program folder
};

// A link planted at each of the program's names, to a file of the user's elsewhere and to a name
// where nothing is yet: the write leaves the target as it was (or missing) and puts a file of its
// own at the name, or leaves nothing there (the probe).
TEST_F(OwnFiles, LinkAtAFixedNameNeverChangesItsTarget) {
    for (const FixedName& n : fixedNames(svc)) {
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(std::string(n.what) + (targetExists ? " -> a file" : " -> nothing"));
            const QString target = outside.filePath(QStringLiteral("target"));
            QFile::remove(target);
            if (targetExists) {
                QFile t(target);
                ASSERT_TRUE(t.open(QIODevice::WriteOnly));
                t.write("the user's own file");
            }
            const QString name = n.path();
            QFile::remove(name);
            ASSERT_TRUE(QFile::link(target, name));
            n.write(name);
            EXPECT_EQ(readAll(target), targetExists ? QByteArray("the user's own file") : QByteArray("<missing>"));
            const QFileInfo now(name);
            EXPECT_FALSE(now.isSymLink());
            if (now.exists()) EXPECT_TRUE(now.isFile());
            // Nor is the target's text copied into the file at the name (a key written into it).
            if (now.exists()) EXPECT_FALSE(readAll(name).contains("the user's own file"));
            QFile::remove(name);
        }
    }
}

// A link planted at a folder on the way to one of the program's names (menu_img/ itself, to a
// folder of the user's elsewhere or to nothing): the folder it points to receives nothing, and
// the link is replaced by a folder of the program's own that takes the file. A file at the
// folder's name is no folder: the write is refused and nothing is made anywhere.
TEST_F(OwnFiles, LinkAtAFolderOnTheWayNeverReceivesAFile) {
    const QString folder = MenuImageFile(QString()).chopped(1);
    const QDir elsewhere(outside.filePath(QStringLiteral("pictures")));
    const auto outsideFiles = [&] {
        return elsewhere.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
    };
    for (const FixedName& n : fixedNames(svc)) {
        if (!n.path().startsWith(folder + QLatin1Char('/'))) continue;
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(std::string(n.what) + (targetExists ? " -> a folder" : " -> nothing"));
            QDir(elsewhere.path()).removeRecursively();
            if (targetExists) {
                ASSERT_TRUE(elsewhere.mkpath(QStringLiteral(".")));
                QFile kept(elsewhere.filePath(QStringLiteral("kept.png")));
                ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
                kept.write("the user's own file");
            }
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
            n.write(n.path());
            EXPECT_EQ(outsideFiles(), targetExists ? QStringList{QStringLiteral("kept.png")} : QStringList{});
            const QFileInfo now(folder);
            EXPECT_FALSE(now.isSymLink());
            EXPECT_TRUE(now.isDir());
            EXPECT_TRUE(QFileInfo(n.path()).isFile());
            QFile::remove(folder);
            QDir(folder).removeRecursively();
        }
    }
    // Any depth: a link at a folder below a folder of ours is replaced as well.
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("a"))));
    ASSERT_TRUE(QDir().mkpath(elsewhere.path()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), ProgramPath(QStringLiteral("a/b"))));
    ASSERT_TRUE(WriteOwnFile(ProgramPath(QStringLiteral("a/b/c.txt")), "ours"));
    EXPECT_EQ(readAll(ProgramPath(QStringLiteral("a/b/c.txt"))), QByteArray("ours"));
    EXPECT_FALSE(QFileInfo(ProgramPath(QStringLiteral("a/b"))).isSymLink());
    EXPECT_TRUE(outsideFiles().isEmpty());
    QDir(ProgramPath(QStringLiteral("a"))).removeRecursively();

    // A file at the folder's name: refused, and no temporary file is left anywhere.
    {
        QFile plain(folder);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("no folder");
    }
    QString error;
    EXPECT_FALSE(WriteOwnFile(MenuImageFile(QStringLiteral("101.png")), pngBytes(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_LT(CreateOwnFile(MenuImageFile(QStringLiteral("101.png")), 0600), 0);
    EXPECT_FALSE(AppendOwnFile(MenuImageFile(QStringLiteral("x.log")), "x"));
    EXPECT_EQ(readAll(folder), QByteArray("no folder"));
    EXPECT_EQ(QDir(ProgramFolder()).entryList(QDir::Hidden | QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("menu_img")});
    QFile::remove(folder);

    // The good case: a real menu_img takes the server's picture as it came.
    ASSERT_TRUE(QDir().mkpath(folder));
    QString why;
    ASSERT_TRUE(DownloadMenuPicture(svc.baseUrl() + QStringLiteral("/img/101.png"), MenuImageFile(QStringLiteral("101.png")), &why))
        << why.toStdString();
    EXPECT_EQ(readAll(MenuImageFile(QStringLiteral("101.png"))), pngBytes());
    EXPECT_EQ(QDir(folder).entryList(QDir::Hidden | QDir::Files | QDir::System), QStringList{QStringLiteral("101.png")});
}

// A settings file that is there but cannot be read whole, or holds text that does not decode,
// is not written: its other keys would be lost or garbled. The key goes into a file that is
// not there yet, and beside the other keys of one that reads.
TEST_F(OwnFiles, AKeyIsNeverWrittenOverAFileThatWasNotRead) {
    const QString name = ProgramPath(QStringLiteral("Patch.ini"));
    UtilityLibrary u;
    u.SetFileName(name);
    QFile::remove(name);
    EXPECT_TRUE(u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Result"), QStringLiteral("Success")));
    EXPECT_TRUE(u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Version"), QStringLiteral("7")));
    EXPECT_EQ(readAll(name), QByteArray("[Patch]\nResult=Success\nVersion=7\n"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Patch]\nName=\xB1\xE8\xB9\xCE\xBC\xF6\n");  // CP949, not UTF-8
    }
    const QByteArray undecoded = readAll(name);
    EXPECT_FALSE(u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Result"), QStringLiteral("Fail")));
    EXPECT_EQ(readAll(name), undecoded);
    QFile::remove(name);
    ASSERT_TRUE(QDir().mkdir(name));
    EXPECT_FALSE(u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Result"), QStringLiteral("Fail")));
    EXPECT_TRUE(QFileInfo(name).isDir());
    QDir().rmdir(name);
}

// A day log that is a second name of a file elsewhere, or a file another user made open to all
// at its name, is not appended to: the lines go into a file of the user's own at the name.
TEST_F(OwnFiles, ADayLogThatIsAnotherNameOrAnotherUsersFileIsReplaced) {
    const QString name = DayLogPath(QString());
    const QString target = outside.filePath(QStringLiteral("kept"));
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("the user's own file");
    }
    QFile::remove(name);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()), 0);
    LogWrite(QStringLiteral("through a second name"));
    EXPECT_EQ(readAll(target), QByteArray("the user's own file"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_TRUE(readAll(name).contains("through a second name"));

    // Another user's file can only be made here by root; elsewhere the case cannot arise.
    if (::geteuid() != 0) return;
    QFile::remove(name);
    {
        QFile planted(name);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("planted\r\n");
    }
    ASSERT_EQ(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0666), 0);
    LogWrite(QStringLiteral("not for the other user"));
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_FALSE(readAll(name).contains("planted"));
    EXPECT_TRUE(readAll(name).contains("not for the other user"));
}

TEST_F(OwnFiles, FilesOfMembersArePrivateAndOthersKeepTheirMode) {
    // A workbook of members' phones is the user's alone, also where it replaces a readable one.
    const QString xls = ProgramPath(QStringLiteral("테마분석_결과.xls"));
    ASSERT_TRUE(WriteOwnFile(xls, "old", nullptr, 0644));
    ::chmod(QFile::encodeName(xls).constData(), 0644);
    XlsSheet sheet;
    sheet.AddText(0, 0, QStringLiteral("010-1234-5678"));
    ASSERT_TRUE(sheet.Save(xls, QStringLiteral("Sheet1")));
    EXPECT_EQ(modeOf(xls) & 0777, 0600u);
    LogWrite(QStringLiteral("010-1234-5678"));
    EXPECT_EQ(modeOf(DayLogPath()) & 0777, 0600u);
    // A settings file keeps what its owner gave it.
    const QString ini = ProgramPath(QStringLiteral("Plaxon.cfg"));
    ASSERT_TRUE(WriteOwnFile(ini, "[a]\nb=1\n"));
    ::chmod(QFile::encodeName(ini).constData(), 0640);
    writeKey(ini, QStringLiteral("a"), QStringLiteral("c"));
    EXPECT_EQ(modeOf(ini) & 0777, 0640u);
    EXPECT_TRUE(readAll(ini).contains("b=1"));
    EXPECT_TRUE(readAll(ini).contains("c=값"));
}

TEST_F(OwnFiles, NamesThatAreNoFileAreRefused) {
    const QString dir = ProgramPath(QStringLiteral("Patch.ini"));
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_FALSE(WriteOwnFile(dir, "x"));
    EXPECT_LT(OpenOwnFileToAppend(dir, 0600), 0);
    EXPECT_LT(CreateOwnFile(dir, 0600), 0);
    EXPECT_TRUE(QFileInfo(dir).isDir());
    // No temporary file is left beside a refused name.
    EXPECT_EQ(QDir(ProgramFolder()).entryList(QDir::Hidden | QDir::Files | QDir::System | QDir::NoDotAndDotDot), QStringList{});
    // A pipe at a name holds nothing up: it is no file, and a file of the program's own takes
    // its name (see AFifoOrASocketAtAFixedNameIsReplacedByTheWrite).
    const QString pipe = ProgramPath(QStringLiteral("pipe.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int fd = OpenOwnFileToAppend(pipe, 0600);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(planted::KindAt(pipe), 'f');
    ASSERT_EQ(::unlink(QFile::encodeName(pipe).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_TRUE(WriteOwnFile(pipe, "x"));
    EXPECT_EQ(readAll(pipe), QByteArray("x"));
}

// What the day log says of a name that held no regular file.
QString notAFileLine(const QString& path, planted::Kind kind, const char* fate) {
    return QStringLiteral("e)OpenFile ") + path + QStringLiteral(": 일반 파일이 아님(") + planted::WordsOf(kind) +
           QStringLiteral(") - ") + QString::fromUtf8(fate);
}

// A FIFO or a unix socket at each of the program's names: each write as the program makes it
// goes on at once (a FIFO would hold an open for writing, or the read of a key's file before
// the write, for good) and puts a file of its own at the name, or leaves nothing there (the
// probe); the day log names what stood there.
TEST_F(OwnFiles, AFifoOrASocketAtAFixedNameIsReplacedByTheWrite) {
    for (const FixedName& n : fixedNames(svc)) {
        for (const planted::Kind kind : planted::kKinds) {
            SCOPED_TRACE(std::string(n.what) + " holding " + planted::NameOf(kind));
            const QString name = n.path();
            ASSERT_TRUE(planted::Plant(kind, name));
            {
                planted::Watchdog watchdog({name});
                n.write(name);
            }
            const char now = planted::KindAt(name);
            EXPECT_TRUE(now == 'f' || now == '-') << now;
            EXPECT_TRUE(testenv::ReadDayLog().contains(notAFileLine(name, kind, "지우고 새 파일을 만듦")))
                << testenv::ReadDayLog().toStdString();
            QFile::remove(name);
            QFile::remove(DayLogPath());
        }
    }
}

// One of the program's names and how the program reads it, with what it finds when the name
// holds no regular file: nothing there.
struct ReadName {
    const char* what;
    std::function<QString()> path;
    std::function<void(const QString& path)> readsAsMissing;
    // The day log's line about it, where it is not the read's own.
    std::function<QString(const QString& path, planted::Kind kind)> line = nullptr;
    // What a write does then, where the program writes the name too.
    std::function<void(const QString& path)> thenWritten = nullptr;
};

QList<ReadName> readNames(const QTemporaryDir& outside) {
    const auto setting = [](const char* file) {
        return
            [file](const QString& p) {
                UtilityLibrary u;
                u.SetFileName(p);
                EXPECT_EQ(u.ReadKey(QStringLiteral("Patch"), QStringLiteral("Result"), QStringLiteral("없음")), QStringLiteral("없음"))
                    << file;
            };
    };
    const auto picture = [](const QString& p) {
        EXPECT_FALSE(FileExists(p));
        EXPECT_FALSE(IsPicture(p));
        EXPECT_TRUE(ReadPicture(p, QSize(40, 40)).isNull());
        EXPECT_EQ(PictureFaultOf(p), PictureFault::None);
        int w = -1, h = -1;
        EXPECT_THROW(LoadPictureGDIPlus(p, w, h), RaisedError);
    };
    const auto journal = [] {
        QFile::remove(JournalPath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QENTA_BINARY_DIR "/journal/mvkMaster.mdb"), JournalPath()));
    };
    return {
        {"menu_img/101.png", [] { return MenuImageFile(QStringLiteral("101.png")); }, picture},
        {"menu_img/NoImage.gif", [] { return MenuImageFile(QStringLiteral("NoImage.gif")); }, picture},
        {"skin/01001.jpg",
         [] {
             QDir().mkpath(ProgramPath(QStringLiteral("skin")));
             return ProgramPath(QStringLiteral("skin/01001.jpg"));
         },
         picture},
        {"Qenta.ini", [] { return ProgramPath(QStringLiteral("Qenta.ini")); },
         [](const QString&) {
             EXPECT_EQ(QentaSetting(QStringLiteral("Service"), QStringLiteral("Host"), QStringLiteral("기본")),
                       QStringLiteral("기본"));
         }},
        {"Plaxon.cfg", [] { return ProgramPath(QStringLiteral("Plaxon.cfg")); }, setting("Plaxon.cfg")},
        {"Patch.ini", [] { return ProgramPath(QStringLiteral("Patch.ini")); }, setting("Patch.ini")},
        {"ForceUpgrade.ini", [] { return ProgramPath(QStringLiteral("ForceUpgrade.ini")); }, setting("ForceUpgrade.ini")},
        {"mvkMaster.mdb", [] { return JournalPath(); },
         [](const QString&) {
             ScopedMsgBoxAnswers boxes;
             JetDbPtr db;
             EXPECT_FALSE(JetOpenDB(db, JournalPath()));
             EXPECT_EQ(boxes.shown.size(), 1);
         }},
        {"mvkMaster.mdb-journal",
         [journal] {
             journal();
             return JournalPath() + QStringLiteral("-journal");
         },
         [](const QString& p) {
             JetDbPtr db;
             EXPECT_TRUE(JetOpenDB(db, JournalPath()));
             EXPECT_EQ(planted::KindAt(p), '-');
         },
         [](const QString& p, planted::Kind kind) {
             return QStringLiteral("e)JetOpenDB ") + p + QStringLiteral(": 일반 파일이 아님(") + planted::WordsOf(kind) +
                    QStringLiteral(") - 지움");
         }},
        {"mvkMaster.unwritten", [] { return JournalUnwrittenPath(); },
         [](const QString&) { EXPECT_EQ(JournalUnwrittenCount(), 0); }},
        {"mvkMaster.pending", [] { return JournalOutstandingPath(); },
         [](const QString&) { EXPECT_TRUE(JournalOutstandingKinds().isEmpty()); }},
        {"mvkMaster.booking.*",
         [journal] {
             journal();
             return ProgramPath(QStringLiteral("mvkMaster.booking.elsewhere.1.x.1"));
         },
         [](const QString&) { EXPECT_EQ(JournalTakeInterruptedBookings(), QString()); }},
        {"login.key", [] { return SecretKeyPath(); },
         [](const QString& p) {
             // No key there: a new one is made in its place.
             EXPECT_EQ(UnprotectSecret(ProtectSecret(QStringLiteral("비밀1234"))), QStringLiteral("비밀1234"));
             EXPECT_EQ(planted::KindAt(p), 'f');
         }},
        {"the settings store", [] { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Zorvel.conf"); },
         [](const QString&) {
             EXPECT_EQ(GetSetting(QStringLiteral("Zorvel"), QStringLiteral("Login"), QStringLiteral("ID"), QStringLiteral("없음")),
                       QStringLiteral("없음"));
         },
         nullptr,
         [](const QString& p) {
             SaveSetting(QStringLiteral("Zorvel"), QStringLiteral("Login"), QStringLiteral("ID"), QStringLiteral("demo"));
             EXPECT_EQ(GetSetting(QStringLiteral("Zorvel"), QStringLiteral("Login"), QStringLiteral("ID")),
                       QStringLiteral("demo"));
             EXPECT_EQ(planted::KindAt(p), 'f');
         }},
        {"a picture picked for an upload", [&outside] { return outside.filePath(QStringLiteral("picked.png")); },
         [](const QString& p) {
             EXPECT_EQ(ReadWholeFile(p).status, FileRead::Missing);
             EXPECT_FALSE(IsPicture(p));
         }},
    };
}

// A FIFO or a unix socket at each name the program reads: the read goes on at once (a FIFO would
// hold it for good) and finds nothing there, and the day log names the file and what it holds,
// once however often it is read.
TEST_F(OwnFiles, AFifoOrASocketWhereAFileIsReadIsMissing) {
    QDir().mkpath(QFileInfo(SecretKeyPath()).absolutePath());
    for (const ReadName& n : readNames(outside)) {
        for (const planted::Kind kind : planted::kKinds) {
            SCOPED_TRACE(std::string(n.what) + " holding " + planted::NameOf(kind));
            const QString name = n.path();
            ASSERT_TRUE(planted::Plant(kind, name));
            {
                planted::Watchdog watchdog({name});
                n.readsAsMissing(name);
                n.readsAsMissing(name);
                if (n.thenWritten) n.thenWritten(name);
            }
            const QString log = testenv::ReadDayLog();
            const QString line = n.line ? n.line(name, kind) : notAFileLine(name, kind, "없는 파일로 봄");
            EXPECT_EQ(log.count(line), 1) << log.toStdString();
            ::unlink(QFile::encodeName(name).constData());
            QFile::remove(DayLogPath());
            QFile::remove(JournalPath());
        }
    }
}

TEST(BoundedFiles, TakeNoBytePastTheBound) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    {
        QFile planted(path);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write("left by someone");
    }
    BoundedFile f(path, 10, 0600);
    ASSERT_TRUE(f.isOpen());
    EXPECT_TRUE(f.append("12345"));
    EXPECT_TRUE(f.append("67890"));
    EXPECT_FALSE(f.append("1"));
    EXPECT_TRUE(f.overrun());
    EXPECT_FALSE(f.append(""));
    EXPECT_EQ(f.size(), 10);
    f.close();
    EXPECT_EQ(readAll(path), QByteArray("1234567890"));
    EXPECT_EQ(modeOf(path) & 0777, 0600u);
}

TEST(PrivateFolders, AreTheUsersAloneAndGoWithWhatTheyHold) {
    QString path;
    {
        PrivateFolder a(QStringLiteral("t")), b(QStringLiteral("t"));
        ASSERT_TRUE(a.isValid()) << a.error().toStdString();
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(a.path().startsWith(QDir::tempPath() + QStringLiteral("/qenta-t-")));
        EXPECT_EQ(modeOf(a.path()) & 0777, 0700u);
        ASSERT_TRUE(WriteOwnFile(a.filePath(QStringLiteral("x")), "x"));
        path = a.path();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    // Under a parent others may write and that is not sticky, no folder is made.
    QTemporaryDir shared;
    ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    {
        PrivateFolder c(QStringLiteral("t"));
        EXPECT_FALSE(c.isValid());
    }
    qputenv("TMPDIR", before);
    EXPECT_TRUE(QDir(shared.path()).isEmpty());
}
}  // namespace
