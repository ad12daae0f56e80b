#pragma once
// The patch download window: fetches the published installer (download tool first, then the
// request object) into a folder of the user's alone, never past its published size, checks its
// size and code signature, starts the copy it checked and records the outcome.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class BoundedFile;
class PrivateFolder;
class QLabel;
class QProgressBar;
class QPushButton;
class QProcess;

// How the verified installer is started and how the program ends afterwards; tests replace
// both. startInstaller gets the program, its arguments and the working folder, and returns
// whether it started (the reason in error when not). checked, when set, is called with the
// installer's path between its signature check and its start (tests).
struct PatchLaunch {
    std::function<bool(const QString& program, const QStringList& args, const QString& workDir, QString* error)> startInstaller;
    std::function<void()> endProgram;
    std::function<void(const QString& file)> checked;
};
// The process-wide hooks (defaults: StartDetachedProgram and an immediate exit).
PatchLaunch& PatchLaunchHooks();
void ResetPatchLaunchHooks();
// Starts program as a process of its own, not a child of ours. True only once the system has
// taken the program: a file it cannot run (no program for it, no right to run it) is false, with
// the system's reason in error.
bool StartDetachedProgram(const QString& program, const QStringList& args, const QString& workDir, QString* error);

class frmDataLoad : public QDialog {
public:
    explicit frmDataLoad(QWidget* parent = nullptr);
    ~frmDataLoad() override;

    bool m_FirstActivated = false;
    qint32 m_DataLoadUpdateType = 0;  // 0: the close button asks and ends the program; 1: closes

    QLabel* pMsgTitle = nullptr;
    QProgressBar* pBar = nullptr;
    QLabel* pMsgCount = nullptr;
    QLabel* pMsgDetail = nullptr;
    QPushButton* cmdEnd = nullptr;

    void Form_Activate();
    void MVK_program_patch();
    void ShowProgress(qint32 value, qint32 maximum);
    void cmdEnd_Click();


protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void queueFirstActivation(int tries);

private:
    // Complete: the download has ended (the size decides); Longer: it passed the published size.
    enum class State { Running, Complete, Longer, Switch, Failed };
    void stopDownloadTools();
    bool startDownloadTool(const QString& address, const QString& folder);
    State fallbackDownload(const QString& address);
    void showPercent(int percent);
    void recordFailure(const QString& method);
    bool startInstaller(const QString& file);
    void recordSuccess(const QString& method);

    QProcess* m_tool = nullptr;
    std::unique_ptr<BoundedFile> m_file;  // the download being written, bounded by the published size
    PrivateFolder* m_folder = nullptr;    // the download's folder while the download runs
    bool m_activationQueued = false;
    bool m_programEnded = false;  // the close button ended the program (only seen when a test's hook returns)
};
