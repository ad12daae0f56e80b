// Headers nearly every file of the gui library includes: precompiled once (QENTA_PCH).
#pragma once
#ifdef __cplusplus
#include "pch_base.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>
#endif
