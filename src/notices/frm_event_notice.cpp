/*
 * Builds a small window with one button, whose command the first activation runs itself.
 */
#include "notices/frm_event_notice.h"

frm이벤트공지::frm이벤트공지(QWidget* parent) : ScreenBase(QStringLiteral("frm이벤트공지"), parent) {
    resize(1022, 654);
    AddCmd(0, QStringLiteral("이벤트/공지"), 10, 10, 120, 36, 4);
    SkinTrap([&] { ReadSkinCommon(); });
}

void frm이벤트공지::OnFirstActivate() { CMD_Click(0); }
