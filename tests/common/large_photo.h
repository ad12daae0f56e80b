#pragma once
// Photos as today's phones take them (48 MP, 108 MP), written at run time: a repository holds no
// file of that size. Beside them, a few bytes that claim a picture of any size.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace testpics {
// The photos of today's phones: 48 MP stored sideways (with the EXIF quarter turn) and 108 MP.
struct PhonePhoto {
    const char* file;
    int width, height;  // as stored
    bool sideways;
};
inline constexpr PhonePhoto kPhonePhotos[] = {{"48mp.jpg", 8000, 6000, true}, {"108mp.jpg", 12000, 9000, false}};

// The photo as it is seen, however it was scaled or stretched: red above blue when it was stored
// sideways, else red left of blue.
bool ShowsUpright(const QImage& img, const PhonePhoto& photo);

// A JPEG of width x height pixels written to path line by line (its pixels are never held),
// red on the left half and blue on the right. sideways adds the EXIF quarter turn of
// ExifQuarterTurn(): seen upright it is height x width, red above blue. False when it could not
// be written.
bool WriteLargePhoto(const QString& path, int width, int height, bool sideways = false);

// A PNG of width x height pixels (8-bit RGB, Adam7-interlaced, as an editor's "interlaced"
// export writes it) written to path line by line, red on the left half and blue on the right.
// An interlaced PNG is decoded whole before it is scaled: past 64 MP at 4 bytes a pixel that is
// beyond Qt's allocation limit. False when it could not be written.
bool WriteLargePng(const QString& path, int width, int height);

// A PNG of width x height pixels at 16 bits a channel (RGB, not interlaced), red on the left half
// and blue on the right, written in a moment whatever its size: every line but the first is the
// one above it (PNG's "up" filter of nothing but zeros), compressed once and repeated. Qt's reader
// decodes such a picture whole at 8 bytes a pixel before it scales it: at 14000 x 14000 a file of
// about a megabyte that decodes to 1.5 GB. False when it could not be written.
bool WriteDeepPng(const QString& path, int width, int height);

// A small JPEG whose header claims width x height (a decompression bomb: a few hundred bytes
// that would decode to a picture of that size); progressive, one that libjpeg takes in whole.
QByteArray ClaimingJpeg(int width, int height, bool progressive = false);
// The same written to path; false when it could not be written.
bool WriteClaimingJpeg(const QString& path, int width, int height);
}  // namespace testpics
