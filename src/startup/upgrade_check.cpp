/*
 * Answers false at once, so the sign-in goes on.
 */
#include "startup/upgrade_check.h"

bool MVK_자동_업그레이드(QWidget*) { return false; }
