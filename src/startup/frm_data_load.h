#pragma once
// The patch download window: fetches the published installer (download tool first, then the
// request object), checks its size and code signature, records the outcome and starts it.
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QProcess;

// How the verified installer is started and how the program ends afterwards; tests replace
// both. startInstaller gets the program, its arguments and the working folder.
struct PatchLaunch {
    std::function<bool(const QString& program, const QStringList& args, const QString& workDir)> startInstaller;
    std::function<void()> endProgram;
};
// The process-wide hooks (defaults: QProcess::startDetached and an immediate exit).
PatchLaunch& PatchLaunchHooks();
void ResetPatchLaunchHooks();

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
    enum class State { Running, Complete, Switch, Failed };
    void stopDownloadTools();
    bool startDownloadTool(const QString& address);
    State fallbackDownload(const QString& address, const QString& file);
    void showPercent(int percent);
    void recordFailure(const QString& method);
    void recordSuccessAndStart(const QString& method, const QString& file);

    QProcess* m_tool = nullptr;
    bool m_activationQueued = false;
    bool m_programEnded = false;  // the close button ended the program (only seen when a test's hook returns)
};
