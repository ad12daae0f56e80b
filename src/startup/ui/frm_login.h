#pragma once
// The login window: signs the shop in, fills the login state, remembers the login on request
// and can sign in by itself at start. Also the re-login after a logout (modal).
#include <QString>

#include "foundation/lib_winhttp.h"
#include "foundation/ui/screen_base.h"
#include "startup/login_rules.h"

class QCheckBox;
class QLineEdit;
class ClickLabel;

class frmLogin : public ScreenBase {
public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    bool m_ReLogin = false;

    // Controls (pixel places inside the 450 x 515 window).
    QLineEdit* ID = nullptr;
    QLineEdit* PW = nullptr;
    QCheckBox* chkLoadValue(int i) const { return m_chk[i]; }
    ClickLabel* lblLogin = nullptr;

    // The handlers.
    void Form_Load();
    void chkLoadValue_Click(int index);
    void lblLogin_Click();
    // The login label's two looks: opaque and disabled, or transparent and enabled.
    void SetLoginLabelReady(bool ready);
    bool IsLoginLabelOpaque() const { return m_labelOpaque; }

    // Failed attempts of the whole run (the third ends the program).
    static int FailedAttempts();
    static void ResetFailedAttempts();

protected:
    void OnFirstActivate() override;
    bool OnEnterKey(QWidget* focus) override;
    void showEvent(QShowEvent* e) override;

private:
    HttpReply postLogin();
    void successSteps(const QString& reply);
    // secure: why the secure connection failed (SecureConnectionFailure), told beside the failure.
    void failureSteps(const QString& secure = QString());

    QCheckBox* m_chk[2] = {nullptr, nullptr};
    SavedLoginParts m_saved;
    // The saved password did not open: a click with the box still empty sends nothing.
    bool m_passwordToType = false;
    bool m_loaded = false;
    bool m_labelOpaque = true;
    bool m_succeeded = false;
};
