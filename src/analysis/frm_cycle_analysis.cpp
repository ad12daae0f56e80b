/*
 * Sets up a fixed-size screen with one button and clicks it on first activation.
 */
#include "analysis/frm_cycle_analysis.h"

frm주기분석::frm주기분석(QWidget* parent) : ScreenBase(QStringLiteral("frm주기분석"), parent) {
    resize(1022, 654);
    AddCmd(0, QStringLiteral("주기분석"), 10, 10, 120, 36, 4);
    SkinTrap([&] { ReadSkinCommon(); });
}

void frm주기분석::OnFirstActivate() { CMD_Click(0); }
