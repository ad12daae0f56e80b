/*
 * Shows the member grade tab and, on its first activation, posts for the grade list, from which it
 * refills the shared gMemberLevelNames. Buttons numbered up to kLastTab switch between the
 * settings tabs.
 */
#include "grades/frm_grade_settings.h"

#include "foundation/app_globals.h"
#include "foundation/lib_winhttp.h"
#include "foundation/lookup_tables.h"
#include "shopsettings/settings_tabs.h"

frm회원_등급설정::frm회원_등급설정(QWidget* parent) : ScreenBase(QStringLiteral("frm회원_등급설정"), parent) {
    resize(1022, 654);
    settings_tabs::AddTabButtons(*this, settings_tabs::k등급설정);
    SkinTrap([&] { ReadSkinCommon(); });
}

bool frm회원_등급설정::Load_등급() {
    const HttpReply reply = WithWait([&] {
        return PostLogged(QStringLiteral("Load_등급"), QStringLiteral("/program/MemberLevelLoading.php"), RequestBody());
    });
    // Replaces the shared names as a whole, so other users of the global see the new list at once.
    gMemberLevelNames = ParseMemberLevelNames(reply.text);
    return true;
}

void frm회원_등급설정::AfterGradeAdded() { Load_회원등급(); }

void frm회원_등급설정::OnFirstActivate() { Load_등급(); }

void frm회원_등급설정::RunCommand(int i) {
    // Numbers above kLastTab are ignored here.
    if (i <= settings_tabs::kLastTab) settings_tabs::SwitchTab(settings_tabs::k등급설정, i);
}
