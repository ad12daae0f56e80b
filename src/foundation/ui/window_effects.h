#pragma once
// Window effects: rounded window corners, half-transparent windows, and the darkened
// snapshot a modal dialog opens over.
#include <QRegion>
#include <QRgb>
#include <functional>

class QLabel;
class QWidget;

// The rounded rectangle (0, 0)-(w + 1, h + 1) with corner ellipses of cornerSize x cornerSize
// (rounded to a whole number, halves to even).
QRegion RoundedWindowRegion(int w, int h, double cornerSize);
// Cuts the window to that shape (kept for the window's lifetime).
void FormRound(QWidget* window, double cornerSize);

// The alpha for a percent of transparency: (100 - percent) / 100 * 255, halves to even.
// Outside 0..255 for percents below 0 or above 100.
int TransparencyAlpha(int percent);
// 0 applied, 1 percent gives no alpha in 0..255 (nothing changed), 2 the window is missing.
long SetWindowTransparency(QWidget* window, int percent);

// A dialog of w x h px centred over the main window, shifted down by shift px.
void PlaceDialog(QWidget* dialog, const QWidget* mainWindow, int w, int h, int shift = 0);

// Windows colour value &H00BBGGRR as a QRgb.
QRgb FromWinColor(quint32 bgr);
// Each colour channel of pixel ANDed with the mask's.
QRgb MaskPixel(QRgb pixel, QRgb mask);
// Fills the box with a darkened copy of its top-level window behind it; the copy is placed
// at (x, y) inside the box. maskBgr 0 means RGB(128, 128, 128).
void PictureBoxGlass(QLabel* box, quint32 maskBgr = 0, int x = 0, int y = 0);
// Shows the shadow over the opener, darkened with RGB(100, 100, 100) and taken from the shadow's
// own place (so no shift), runs showModal (which sets the dialog's members and shows it modal),
// then hides the shadow.
void ShowDimmedModal(QLabel* picShadow, const std::function<void()>& showModal);
