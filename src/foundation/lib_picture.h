#pragma once
// Reading pictures (scaled, upright) and saving pictures as GIF, JPEG or PNG; putting one on a
// control is picture_box.h's. Failures are raised (RaisedError) to the caller's trap; nothing
// is logged here.
#include <QImage>
#include <QString>

// The most pixels a picture may have: a phone's photo of 200 MP. A header that claims more is no
// picture, since a few kilobytes can claim 20000 x 20000.
inline constexpr qint64 kMaxPicturePixels = 200'000'000;
// The most memory the reading of one picture may hold at once. A reader that scales while it
// decodes (a JPEG, a PNG of 8 bits a channel that is not interlaced) needs little of it; one
// that decodes whole first (a 16-bit or interlaced PNG, a GIF, a BMP: Qt's PNG reader cannot
// drop a 16-bit picture to 8 bits as it reads) holds the whole picture, and a copy where Qt's
// smooth scaling converts it. A picture whose read would pass the bound is refused from its
// header: a megabyte of 16-bit PNG can claim 14000 x 14000, 1.5 GB decoded.
inline constexpr qint64 kMaxDecodeBytes = qint64(256) << 20;

// A picture told by its header alone (its format and size; nothing is decoded): its size as seen,
// turned as its EXIF orientation asks. Invalid for no picture, or one that claims more than
// kMaxPicturePixels.
QSize PictureSize(const QString& path);
QSize PictureSize(const QByteArray& bytes);
inline bool IsPicture(const QString& path) { return PictureSize(path).isValid(); }
inline bool IsPicture(const QByteArray& bytes) { return PictureSize(bytes).isValid(); }

// What reading the picture at `scaled` (the size as seen; invalid: its own size) would hold at
// once, worked out from its header alone; -1 for no picture (PictureSize). Past kMaxDecodeBytes
// the read is refused.
qint64 PictureReadBytes(const QByteArray& bytes, QSize scaled = {});

// Why a file cannot be read as a picture, where its header tells: no format the reader knows, a
// size past kMaxPicturePixels, or a read past kMaxDecodeBytes however small it is shown; None
// otherwise (also for a picture damaged past its header).
enum class PictureFault { None, UnknownFormat, TooLarge, TooLargeToDecode };
PictureFault PictureFaultOf(const QString& path);
// A screen's message for a picture it could not load, with a second line naming the fault
// ("너무 큰 사진", "읽을 수 없는 형식") when it is one of them.
QString PictureLoadFailure(const QString& message, const QString& path);

// A picture file, or its bytes, read as it is meant to be seen: a phone's photo whose EXIF
// orientation asks for a turn or a mirror comes out turned. `scaled` (the size as seen) has a
// JPEG, and a PNG of 8 bits a channel that is not interlaced, scaled while they decode, so a
// photo of 200 MP costs about what the scaled picture needs; a picture whose reader decodes only
// whole is decoded whole and then scaled, beyond Qt's allocation limit too while its read stays
// within kMaxDecodeBytes. A null image when it is no picture (PictureSize above) or its read
// would pass kMaxDecodeBytes; a picture read at its own size is refused beyond the reader's
// allocation limit too.
QImage ReadPicture(const QString& path, QSize scaled = {});
QImage ReadPicture(const QByteArray& bytes);

// Loads the file as a picture of width x height pixels on the back colour (&HBBGGRR), decoded at
// the size it is drawn at.
// width or height -1: both become the image's own size (written back).
// keepAspect: the image is centred at its aspect ratio (sizes and offsets rounded to whole
// pixels, halves to even) and the margins keep the back colour; else stretched.
// A missing or unreadable file raises 999, source "GDI+ Module", "Error loading picture " + path.
QImage LoadPictureGDIPlus(const QString& path, int& width, int& height, qint64 backColour = 0xFFFFFF, bool keepAspect = false);
// The drawn rectangle of a keep-aspect load (for callers that place the picture themselves).
QRect KeepAspectRect(int imageWidth, int imageHeight, int width, int height);

// Kept for callers written against the start/stop pair; Qt's imaging needs no start.
int GdiPlusStart();
void GdiPlusStop(int token);

// The saver: one per use.
class picSave {
public:
    enum Format { Gif = 0, Jpeg = 1, Png = 2 };
    picSave();
    ~picSave();
    // Writes the picture: format 0 GIF (giflib, 256 colours), 1 JPEG at `quality`, 2 PNG.
    // Raises 5 for a null picture, a format outside 0-2 or a quality outside 1-100 (for every
    // format), &H80044850 "SHCreateStreamOnFile error " + code when the file cannot be created,
    // &H80044858 "GdipSaveImageToStream error " + status when encoding fails. The file is written
    // only once the picture is encoded: a failed save leaves what stood at path as it was.
    void SavePicture(const QImage& picture, const QString& path, int format = Png, int quality = 70);

private:
    int m_token = 0;
};

// GIF writing on its own (used by the saver and the skin generator); false on failure.
bool WriteGif(const QImage& image, const QString& path, QString* error = nullptr);
