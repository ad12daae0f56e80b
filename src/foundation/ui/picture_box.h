#pragma once
// Pictures put on the screens' controls (reading them is lib_picture.h's).
#include <QString>

class QLabel;

// Shows the file stretched over the control (its size in pixels), on white. Raises as
// LoadPictureGDIPlus does.
void LoadPngToImage(const QString& path, QLabel* control);
