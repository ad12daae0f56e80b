#include "startup/ui/frm_data_load.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

#include "foundation/ui/screen_base.h"
#include "foundation/ui/service_wait.h"
#include "foundation/app_globals.h"
#include "foundation/lib_log.h"
#include "foundation/lib_misc.h"
#include "platform/code_signature.h"
#include "platform/http_request.h"
#include "platform/own_file.h"
#include "platform/utility_library.h"
#include "startup/ui/upgrade_check.h"
#include "platform/ui/text_label.h"

namespace {
const QString kForm = QStringLiteral("frmDataLoad");

PatchLaunch defaultLaunch() {
    PatchLaunch l;
    l.startInstaller = StartDetachedProgram;
    l.endProgram = [] {
        std::fflush(nullptr);
        ::_exit(0);
    };
    return l;
}

// The end button's faces, each stretched over it: btn0 at rest, btn1 under the mouse, btn2
// pressed, a missing one showing the face of the state below it; with none the plain button.
// Drawn from pictures read as every skin picture is (LoadSkinPicture), not named in a style
// sheet, whose loader would open a FIFO at the name and wait for good.
class FacedButton final : public QPushButton {
public:
    explicit FacedButton(QWidget* parent) : QPushButton(parent) {
        for (int i = 0; i < 3; ++i) m_faces[i] = LoadSkinPicture(QStringLiteral("btn%1.jpg").arg(i));
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        int state = isDown() ? 2 : underMouse() ? 1 : 0;
        while (state > 0 && m_faces[state].isNull()) --state;
        if (m_faces[state].isNull()) {
            QPushButton::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.drawPixmap(rect(), m_faces[state]);
    }

private:
    QPixmap m_faces[3];
};

void writePatchIni(const QString& result) {
    UtilityLibrary& u = gUtility2();
    const QString remembered = u.FileName();
    u.SetFileName(ProgramPath(QStringLiteral("Patch.ini")));
    u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Version"), gPatchServerVersion);
    u.WriteKey(QStringLiteral("Patch"), QStringLiteral("Result"), result);
    u.SetFileName(remembered);
}

void tellFailure(QWidget* parent) {
    PatchMessageBox(PatchBoxKind::Error, QStringLiteral("프로그램 다운로드에 실패했습니다!"), QStringLiteral("프로그램 패치"),
                    parent);
    DoEvents();
}
}  // namespace

bool StartDetachedProgram(const QString& program, const QStringList& args, const QString& workDir, QString* error) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setWorkingDirectory(workDir);
    // The start reports the system's answer to the exec itself ("execv: Exec format error").
    if (p.startDetached()) return true;
    if (error) *error = p.errorString();
    return false;
}

PatchLaunch& PatchLaunchHooks() {
    static PatchLaunch hooks = defaultLaunch();
    return hooks;
}

void ResetPatchLaunchHooks() { PatchLaunchHooks() = defaultLaunch(); }

frmDataLoad::frmDataLoad(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    setFixedSize(370, 136);
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());

    auto* background = new TextLabel(this);
    background->setGeometry(0, 0, 370, 136);
    background->setPixmap(LoadSkinPicture(QStringLiteral("01001.jpg")));

    const auto label = [this](int x, int y, int w, int h) {
        auto* l = new TextLabel(this);
        l->setGeometry(x, y, w, h);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    pMsgTitle = label(28, 61, 336, 12);
    pMsgCount = label(274, 78, 75, 15);
    pMsgCount->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("굴림"));
    f.setPointSize(9);
    f.setBold(true);
    pMsgCount->setFont(f);
    pMsgCount->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    pMsgDetail = label(28, 100, 336, 31);
    pMsgDetail->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pBar = new QProgressBar(this);
    pBar->setGeometry(27, 80, 237, 13);
    pBar->setTextVisible(false);
    pBar->setRange(0, 100);
    pBar->setValue(0);

    cmdEnd = new FacedButton(this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    cmdEnd->setGeometry(282, 20, 65, 29);
    cmdEnd->setFocusPolicy(Qt::NoFocus);
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });
    // The end button stops the download while it waits (its loop looks at m_programEnded).
    SetActsDuringWaits(cmdEnd);

    pMsgTitle->clear();
    pMsgCount->clear();
    pMsgDetail->clear();

    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, 370, 136), 12, 12);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    unsetCursor();
}

frmDataLoad::~frmDataLoad() {
    // A tool still running when the window goes is ours: end it rather than leave it behind.
    if (m_tool && m_tool->state() != QProcess::NotRunning) {
        m_tool->kill();
        m_tool->waitForFinished(2000);
    }
}

bool frmDataLoad::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The first activation can come before the window is on the screen: showEvent's queue
        // starts the work once it is.
        if (m_FirstActivated && m_activationQueued) return QDialog::event(e);
        Form_Activate();
    }
    return QDialog::event(e);
}

void frmDataLoad::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Platforms without window activation (offscreen) still get the first activation.
    if (!m_activationQueued) {
        m_activationQueued = true;
        queueFirstActivation(0);
    }
}

void frmDataLoad::queueFirstActivation(int tries) {
    QTimer::singleShot(tries == 0 ? 0 : 10, this, [this, tries] {
        if (!m_FirstActivated) return;
        // The work draws its progress as it goes: start it once the window is on the screen, so
        // the first lines are seen (a window that is never exposed starts after about 2 s).
        if (windowHandle() && !windowHandle()->isExposed() && tries < 200) {
            queueFirstActivation(tries + 1);
            return;
        }
        Form_Activate();
    });
}

void frmDataLoad::Form_Activate() {
    if (!m_FirstActivated) {
        MsgDebug(QuitLine(kForm, QStringLiteral("Form_Activate")));
        return;
    }
    MsgDebug(EntryLine(kForm, QStringLiteral("Form_Activate")));
    m_FirstActivated = false;
    MVK_program_patch();
    done(QDialog::Rejected);
}

void frmDataLoad::ShowProgress(qint32 value, qint32 maximum) {
    if (maximum <= 0 || value < 0 || value > maximum) {
        if (maximum > 0) pBar->setMaximum(maximum);
        return;
    }
    pBar->setMaximum(maximum);
    pBar->setValue(value);
}

void frmDataLoad::stopDownloadTools() {
    int misses = 0;
    for (;;) {
        if (m_tool && m_tool->state() != QProcess::NotRunning) {
            m_tool->kill();
            m_tool->waitForFinished(2000);
        } else {
            ++misses;
        }
        if (misses > 2) break;
        WaitMs(250);
    }
}

bool frmDataLoad::startDownloadTool(const QString& address, const QString& folder) {
    delete m_tool;
    m_tool = new QProcess(this);
    // The tool hands the body over on its output and we write the file: the file is ours alone
    // and takes no byte past the published size (the first one past it ends the tool).
    m_tool->setWorkingDirectory(folder);
    m_tool->setStandardErrorFile(QProcess::nullDevice());
    QProcess* tool = m_tool;
    connect(tool, &QProcess::readyReadStandardOutput, this, [this, tool] {
        const QByteArray bytes = tool->readAllStandardOutput();
        if (m_file && !m_file->append(bytes) && tool->state() != QProcess::NotRunning) tool->kill();
    });
    QString wget = QStandardPaths::findExecutable(QStringLiteral("wget"));
    if (wget.isEmpty()) wget = QStringLiteral("/usr/bin/wget");
    // A redirect is never followed: the installer comes from the configured host or not at all.
    m_tool->start(wget, {QStringLiteral("--max-redirect=0"), QStringLiteral("-O"), QStringLiteral("-"), address});
    return m_tool->waitForStarted(5000);
}

void frmDataLoad::showPercent(int percent) {
    pMsgDetail->setText(QString::number(percent) + QStringLiteral("% ... XmlHttp 다운로드"));
    pMsgDetail->repaint();
    ShowProgress(percent, 100);
    DoEvents();
}

frmDataLoad::State frmDataLoad::fallbackDownload(const QString& address) {
    HttpRequest request;
    // A download not complete within 300 s has failed, as the tool's: the ceiling holds the
    // whole of it, however the bytes come.
    request.setTimeouts(0, 300000, 300000, 300000);
    request.setExchangeCeilingMs(300000);
    // Written to the file as it comes, never held whole; the first byte past the published size
    // (or an announced length past it) ends the download as longer than published.
    request.setMaxReplyBytes(qMax<qint64>(0, gPatchSize));
    request.setBodySink([this](const QByteArray& bytes) { return m_file->append(bytes); });
    request.open("GET", QStringLiteral("http://") + address, true);
    showPercent(10);
    request.send();
    using F = HttpRequest::Failure;
    const F failure = request.failure();
    if (failure == F::ConnectTimeout || failure == F::ReceiveTimeout || failure == F::SendTimeout) return State::Failed;
    if (failure == F::ReplyTooLarge || m_file->overrun()) return State::Longer;
    // The status is not looked at: the size check decides.
    showPercent(50);
    showPercent(65);
    showPercent(100);
    return State::Complete;
}

void frmDataLoad::recordFailure(const QString& method) {
    writePatchIni(QStringLiteral("Failure"));
    MVK_PutPatchHistory(method, QStringLiteral("F"));
    tellFailure(this);
}

bool frmDataLoad::startInstaller(const QString& file) {
    MsgDebug2(file + (gNoForceUpgrade ? QStringLiteral(" 테스트용 실행 !!!") : QStringLiteral(" 실행 !!!")));
    // The file that passed the check, in the folder no one else can write; it may run now.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QStringList args = gNoForceUpgrade ? QStringList() : QStringList{QStringLiteral("/a")};
    if (PatchLaunchHooks().checked) PatchLaunchHooks().checked(file);
    QString error;
    if (PatchLaunchHooks().startInstaller(file, args, ProgramFolder(), &error)) return true;
    MsgDebug2(file + QStringLiteral(" 실행 실패: ") + error);
    return false;
}

// Written only once the installer runs: a version whose installer never started is not installed.
void frmDataLoad::recordSuccess(const QString& method) {
    writePatchIni(QStringLiteral("Success"));
    MVK_PutPatchHistory(method, QStringLiteral("T"));
    UtilityLibrary& u = gUtility2();
    u.SetFileName(ProgramPath(QStringLiteral("ForceUpgrade.ini")));
    u.WriteKey(QStringLiteral("Upgrade"), QStringLiteral("ForceUpgrade"), true);
}

void frmDataLoad::MVK_program_patch() {
    MsgDebug(EntryLine(kForm, QStringLiteral("MVK_program_patch")));
    const QString address = PatchSettings::DownloadHost() + QStringLiteral("/cc/") + gPatchFileName;
    const auto accessError = [] {
        QString line = FormatErrorLine(kForm, QStringLiteral("MVK_program_patch"), 2, 75, QStringLiteral("Path/File access error"));
        line.replace(0, 2, QStringLiteral("<e>"));
        gUtility2().ReportError(line, 3, 2);
    };

    stopDownloadTools();
    // An installer an earlier version left in the program folder: it is never started, only removed.
    const QFileInfo stale(ProgramPath(gPatchFileName));
    if ((stale.exists() || stale.isSymLink()) && !QFile::remove(stale.filePath())) {
        accessError();
        return;
    }
    // Downloaded into a folder of the user's alone, made anew: what is checked there is what starts.
    PrivateFolder folder(QStringLiteral("patch"));
    if (!folder.isValid()) {
        MsgDebug2(QStringLiteral("패치 폴더를 만들 수 없습니다: ") + folder.error());
        accessError();
        return;
    }
    const QString file = folder.filePath(gPatchFileName);
    m_file = std::make_unique<BoundedFile>(file, qMax<qint64>(0, gPatchSize), 0600);
    m_folder = &folder;
    const auto done = qScopeGuard([this] {
        m_file.reset();
        m_folder = nullptr;
    });
    if (!m_file->isOpen()) {
        accessError();
        return;
    }

    qint32 start = GetTickCountSafe();
    QString method = QStringLiteral("W");
    startDownloadTool(address, folder.path());  // a tool that does not start leaves the fallback to take over
    pMsgTitle->setText(QStringLiteral("패치 파일 다운로드 중 (WGET) ..."));
    pMsgTitle->repaint();
    pMsgCount->clear();
    pMsgCount->repaint();

    const auto showSize = [this](qint32 size) {
        pMsgDetail->setText(FormatGrouped(size, false) + QLatin1Char('/') + FormatGrouped(gPatchSize, false) +
                            QStringLiteral(" ... 다운로드"));
        pMsgDetail->repaint();
        ShowProgress(size, gPatchSize);
    };
    State state = State::Running;
    for (;;) {
        // What the tool has handed over counts, also what waits unread in its output.
        if (m_tool && m_tool->state() != QProcess::NotRunning) m_tool->waitForReadyRead(0);
        const qint32 size = qint32(m_file->size());
        showSize(size);
        WaitMs(500);
        if (m_programEnded) return;
        const quint32 elapsed = TickElapsed(start, GetTickCountSafe());
        // A tool that has ended (or never started) has handed over all there is: its end is the
        // download's.
        const bool toolEnded = !m_tool || m_tool->state() == QProcess::NotRunning;
        if (toolEnded && m_tool) m_file->append(m_tool->readAllStandardOutput());
        if (m_file->overrun()) {
            state = State::Longer;
            break;
        }
        // A file that takes no more bytes is judged as it stands.
        if (size >= gPatchSize || m_file->failed()) {
            state = State::Complete;
            break;
        }
        // Ended with something: the size decides now. Ended with nothing: the fallback's turn.
        if (toolEnded) {
            showSize(qint32(m_file->size()));  // what the tool brought in its last moments
            state = m_file->size() < 10 ? State::Switch : State::Complete;
            break;
        }
        if (elapsed > 15000 && size < 10) {
            state = State::Switch;
            break;
        }
        if (elapsed > 300000) {
            state = State::Failed;
            break;
        }
    }

    if (state == State::Complete || state == State::Longer) {
        // Let the tool finish: a byte it still brings past the published size makes it longer.
        if (m_tool && m_tool->state() != QProcess::NotRunning) m_tool->waitForFinished(10000);
        if (m_tool && m_tool->state() != QProcess::NotRunning) {
            m_tool->kill();
            m_tool->waitForFinished(2000);
        }
        if (m_tool) m_file->append(m_tool->readAllStandardOutput());
        if (m_file->overrun()) state = State::Longer;
    } else if (state == State::Failed) {
        stopDownloadTools();
    } else {
        stopDownloadTools();
        method = QStringLiteral("X");
        pMsgTitle->setText(QStringLiteral("패치 파일 다운로드 중 (XmlHttp) ..."));
        pMsgTitle->repaint();
        state = m_file->restart() ? fallbackDownload(address) : State::Failed;
    }
    const qint64 size = m_file->size();
    // After the close: a write the system finished only there may fail there.
    m_file->close();
    const bool written = !m_file->failed();
    if (m_programEnded) return;

    if (state == State::Longer || (state == State::Complete && (!written || size != gPatchSize))) {
        // Another size than published (shorter, longer, or not written whole): gone at once and
        // said; nothing is recorded, so the next login tries again.
        folder.remove();
        tellFailure(this);
        return;
    }
    if (state == State::Complete) {
        const CodeSignatureResult sig = VerifyCodeSignature(file, PatchSettings::Publisher(), PatchSettings::TrustedRoots());
        if (!sig.ok) {
            MsgDebug2(file + QStringLiteral(" 서명 확인 실패: ") + sig.reason);
        } else if (startInstaller(file)) {
            folder.keep();  // the installer runs from it
            recordSuccess(method);
            PatchLaunchHooks().endProgram();
            return;
        }
        state = State::Failed;
    }
    // A file that failed, in any way, is not left behind.
    folder.remove();
    if (state == State::Failed) recordFailure(method);
}

void frmDataLoad::cmdEnd_Click() {
    if (m_DataLoadUpdateType == 0) {
        if (!PatchMessageBox(PatchBoxKind::YesNo, QStringLiteral("프로그램을 종료하시겠습니까?"), QStringLiteral("종료"), this))
            return;
        m_programEnded = true;
        done(QDialog::Rejected);
        // The program ends here, in the middle of the download: nothing of it stays behind.
        if (m_folder) m_folder->remove();
        PatchLaunchHooks().endProgram();
        return;
    }
    done(QDialog::Rejected);
}
