// The sample shop's settings: the shop function record with its five savers, and the point
// policy with its one-rule saver. Values live in ShopData::settings under "fn:" + tag and
// "policy:" + tag; every saver keeps what it got and answers "성공". The logo's upload and
// delete, whose answer the client reads no word from, answer "OK".
//
// A point-policy day count or limit that is not a whole number is refused with "실패", so the
// failure road of the settings screen can be walked.
#include <QRegularExpression>

#include "service/sample_shop.h"

namespace {
using testsvc::Reply;
using testsvc::Request;

const QString kFn = QStringLiteral("fn:");
const QString kPolicy = QStringLiteral("policy:");

// Tags of /Admin/functioncheck.php and of the point policy, in the order the replies list them.
const QStringList kFunctionTags = {"PointGiftYN",  "PointGiftType",    "PresentMinpoint", "takeoutYN",    "zzimYN",
                                   "WaitYN",       "DeliveryYN",       "mapLink",         "maplinkb",     "tabletsavingpopupYN",
                                   "AutoLevelDay", "AutoLevelSetting", "AutoUpgrade",     "AutoDowngrade"};
// These are the tags as stored, not as the saver receives them. A new rule needs an entry here, in
// the seeds and in the saver's table, or it will not be both listed and editable.
const QStringList kPolicyTags = {"PointReg", "PointRegs2", "PointUSE", "PointLimit", "PointUSEYN", "PointBuyType"};

Reply Saved() { return Reply::text(QStringLiteral("저장 성공")); }

// The anchors make the whole text count: "365" passes, while an empty text, "-1" and "3.5" do not.
bool WholeNumber(const QString& v) { return QRegularExpression(QStringLiteral("^[0-9]+$")).match(v).hasMatch(); }
}  // namespace

// Seeds both groups, then registers the endpoints. The handlers keep nothing of their own: savers
// and readers meet only in the settings map, so a reader shows what was last saved.
void RegisterShopSettings(SampleShop& shop) {
    // The tags are given bare and the prefix separately; together they must form the keys that the
    // handlers below build.
    SampleShop::SeedSettings(shop.data(), kFn,
                             {{"PointGiftYN", "Y"},
                              {"PointGiftType", "0"},
                              {"PresentMinpoint", "1000"},
                              {"takeoutYN", "Y"},
                              {"zzimYN", "N"},
                              {"WaitYN", "Y"},
                              {"DeliveryYN", "N"},
                              {"mapLink", "https://map.example.com/qenta-1001"},
                              {"maplinkb", " buttonnamed[매장 소식]buttonnamed buttonlinked[https://qenta.example.com/shop/1001]"
                                           "buttonlinked buttonlinkedYN[Y]buttonlinkedYN"},
                              {"tabletsavingpopupYN", "Y"},
                              {"AutoLevelDay", "30"},
                              {"AutoLevelSetting", "0"},
                              {"AutoUpgrade", "Y"},
                              {"AutoDowngrade", "N"}});
    SampleShop::SeedSettings(shop.data(), kPolicy,
                             {{"PointReg", "365"},
                              {"PointRegs2", "730"},
                              {"PointUSE", "0"},
                              {"PointLimit", "1000"},
                              {"PointUSEYN", "Y"},
                              {"PointBuyType", "1"}});

    shop.on(QStringLiteral("/Admin/functioncheck.php"),
            [](const Request&, ShopData& d) { return Reply::text(SampleShop::SettingTags(d, kFn, kFunctionTags)); });
    // Type and switch are saved together from one request, and both are stored as received.
    shop.on(QStringLiteral("/Admin/functioneditpoint.php"), [](const Request& r, ShopData& d) {
        d.settings[kFn + QStringLiteral("PointGiftYN")] = r.field(QStringLiteral("PointGiftYN"));
        d.settings[kFn + QStringLiteral("PointGiftType")] = r.field(QStringLiteral("PointGiftType"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functioneditminpoint.php"), [](const Request& r, ShopData& d) {
        // The request names this field "minpoint", while the stored and listed tag is
        // PresentMinpoint. Renaming one side must not touch the other.
        d.settings[kFn + QStringLiteral("PresentMinpoint")] = r.field(QStringLiteral("minpoint"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functioneditmaplink.php"), [](const Request& r, ShopData& d) {
        d.settings[kFn + QStringLiteral("mapLink")] = r.field(QStringLiteral("link"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functioneditmaplinkb.php"), [](const Request& r, ShopData& d) {
        // Name, link and switch of this button are one text that is replaced as a whole, so a
        // sender changing one part has to send all three.
        d.settings[kFn + QStringLiteral("maplinkb")] = r.field(QStringLiteral("maplinkb"));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functionedit.php"), [](const Request& r, ShopData& d) {
        // Translates the request's short names into stored tags: CheckT1 "TO" with CheckT2 "OFF"
        // writes "N" under "fn:takeoutYN".
        const QMap<QString, QString> keys = {{QStringLiteral("TO"), QStringLiteral("takeoutYN")},
                                             {QStringLiteral("zzim"), QStringLiteral("zzimYN")},
                                             {QStringLiteral("Wait"), QStringLiteral("WaitYN")},
                                             {QStringLiteral("delivery"), QStringLiteral("DeliveryYN")}};
        const QString tag = keys.value(r.field(QStringLiteral("CheckT1")));
        const QString state = r.field(QStringLiteral("CheckT2"));
        // An unlisted name comes out of the table as an empty tag and would otherwise be written
        // under the bare prefix. The state is checked too, because the line below would turn
        // anything but "ON" into "N".
        if (tag.isEmpty() || (state != QStringLiteral("ON") && state != QStringLiteral("OFF")))
            return Reply::text(QStringLiteral("실패"));
        d.settings[kFn + tag] = state == QStringLiteral("ON") ? QStringLiteral("Y") : QStringLiteral("N");
        return Saved();
    });

    shop.on(QStringLiteral("/program/memberadminloading.php"),
            [](const Request&, ShopData& d) { return Reply::text(SampleShop::SettingTags(d, kPolicy, kPolicyTags)); });
    // Changes one rule per request: checks1 names it and checks2 carries the new value.
    shop.on(QStringLiteral("/Admin/memberAdminEdit.php"), [](const Request& r, ShopData& d) {
        const QString key = r.field(QStringLiteral("checks1"));
        const QString value = r.field(QStringLiteral("checks2"));
        // Written under "PointReg2", read back under "PointRegs2".
        const QMap<QString, QString> tags = {{QStringLiteral("PointReg"), QStringLiteral("PointReg")},
                                             {QStringLiteral("PointReg2"), QStringLiteral("PointRegs2")},
                                             {QStringLiteral("PointUSE"), QStringLiteral("PointUSE")},
                                             {QStringLiteral("PointLimit"), QStringLiteral("PointLimit")},
                                             {QStringLiteral("PointUSEYN"), QStringLiteral("PointUSEYN")},
                                             {QStringLiteral("PointBuyType"), QStringLiteral("PointBuyType")}};
        const QString tag = tags.value(key);
        // A name missing from the table gives an empty tag and is refused, so no key outside the
        // listed policy tags can be written.
        if (tag.isEmpty()) return Reply::text(QStringLiteral("실패"));
        // The test uses the name as sent, hence "PointReg2" and not the stored "PointRegs2". The
        // other three rules are stored without a check of their value.
        const bool number = key == QStringLiteral("PointReg") || key == QStringLiteral("PointReg2") ||
                            key == QStringLiteral("PointLimit");
        // Refused before the write, so the old value stays: "730" is taken for PointReg2, "730
        // days" is not.
        if (number && !WholeNumber(value)) return Reply::text(QStringLiteral("실패"));
        d.settings[kPolicy + tag] = value;
        return Saved();
    });
}

// ---- app buttons, admin-app users, the logo, the tablet ------------------------------------------
//
// The app buttons are kept in the order last sent ("button:list", the buttonlist text itself);
// the admin-app users under "admin:<num>" as "phone|memo|YN"; the uploaded logo under
// "logo:name" and "logo:bytes" (base64); the tablet record under "tablet:record" and its three
// switches under "tablet:" + field.
namespace {
// Marks a user's record and is also how the user list finds them: TokenAdminLoading takes every
// key that starts with this, so nothing else may be stored under it.
const QString kAdmin = QStringLiteral("admin:");
const QString kTablet = QStringLiteral("tablet:");

QString DefaultButtonList() {
    // Each row holds function, shown name and two colours, in the order the app shows them. The
    // nine rows agree with the count that buttonedit.php insists on.
    const char* const buttons[9][4] = {{"포인트 만들기", "포인트", "#2453B3", "#FFFFFF"},
                                       {"포장", "포장 주문", "#EE8D00", "#FFFFFF"},
                                       {"예약", "예약", "#3BA55C", "#FFFFFF"},
                                       {"웨이팅", "웨이팅", "#6C5CE7", "#FFFFFF"},
                                       {"배달", "배달 주문", "#E17055", "#FFFFFF"},
                                       {"고객의소리", "고객의 소리", "#00A8C5", "#FFFFFF"},
                                       {"매장추천", "친구 추천", "#D63031", "#FFFFFF"},
                                       {"이벤트공지", "이벤트/공지", "#0984E3", "#FFFFFF"},
                                       {"영업코드 만들기", "셀러코드", "#636E72", "#FFFFFF"}};
    QString list;
    // All four values go into one arg() call, which fills the places in a single pass, so a
    // percent sign in a value is not taken for a place. The tag spelling "funtion" is part of the
    // text format and has to stay the same on both sides.
    for (const auto& b : buttons)
        list += QStringLiteral(" buttonlist[funtion[%1]funtion name[%2]name color1[%3]color1 color2[%4]color2 ]buttonlist ")
                    .arg(QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2]), QString::fromUtf8(b[3]));
    return list;
}

// The bytes of the upload's one part: after the part head's empty line, up to the closing boundary.
QByteArray UploadedBytes(const QByteArray& body) {
    // The first empty line ends the part head, and the last line break followed by "--" starts the
    // closing boundary. Searching from the back matters because picture bytes may contain the same
    // sequence. With start 100 and end 350 the result is the 246 bytes from 104 on.
    const qsizetype start = body.indexOf("\r\n\r\n");
    const qsizetype end = body.lastIndexOf("\r\n--");
    // Covers a missing marker and also markers that overlap: in "\r\n\r\n--" start is 0 and end is
    // 2, which would give a negative length. Both cases return an empty array.
    if (start < 0 || end < start + 4) return {};
    return body.mid(start + 4, end - start - 4);
}
}  // namespace

// Seeds and registers the second group in the same settings map. d0 serves only the seeding here;
// each handler works on the data passed to it with the request.
void RegisterShopSettings2(SampleShop& shop) {
    ShopData& d0 = shop.data();
    d0.settings.insert(QStringLiteral("button:list"), DefaultButtonList());
    // The number after the prefix is the one the client sends back as numt. The bar separates the
    // three parts, so each record needs exactly two of them.
    d0.settings.insert(kAdmin + QStringLiteral("71"), QStringLiteral("01020003000|김 점장|Y"));
    d0.settings.insert(kAdmin + QStringLiteral("72"), QStringLiteral("01040005000|박 매니저|N"));
    d0.settings.insert(kAdmin + QStringLiteral("73"), QStringLiteral("01060007000|주방 태블릿|Y"));
    // The record is one text of nested tags, kept and returned whole, while the three switches
    // have keys of their own and are listed separately.
    SampleShop::SeedSettings(d0, kTablet,
                             {{"record", " qrsetting[Y]qrsetting  savingstorename[]savingstorename  "
                                         "savingtoption[N]savingtoption  savingoptiontext[적립은 폰번호로!줄바꿈!"
                                         "해주세요]savingoptiontext  searchtoption[Y]searchtoption  "
                                         "searchtoptiontext[]searchtoptiontext "},
                              {"SavingHideMain", "N"},
                              {"SavingShowQRimg", "Y"},
                              {"SavingNoMasking", "N"}});

    shop.on(QStringLiteral("/Admin/buttonloading.php"), [](const Request&, ShopData& d) {
        // The items as sent: funtion, name and colours of each button, in the app's order.
        QString out = d.settings.value(QStringLiteral("button:list"));
        // Strips only the outer wrapper of each item; the inner tags and the order stay. This
        // works on a copy, so the stored text keeps its wrappers.
        out.replace(QStringLiteral("buttonlist["), QString()).replace(QStringLiteral("]buttonlist"), QString());
        return Reply::text(out.trimmed());
    });
    shop.on(QStringLiteral("/Admin/buttonedit.php"), [](const Request& r, ShopData& d) {
        const QString list = r.field(QStringLiteral("buttonlist"));
        // The opening marks are counted, so a list must always carry all nine buttons: with eight
        // it is refused and the previous list stays. The content of the items is not examined.
        if (list.count(QStringLiteral("buttonlist[")) != 9) return Reply::text(QStringLiteral("실패"));
        d.settings[QStringLiteral("button:list")] = list;
        return Saved();
    });

    shop.on(QStringLiteral("/program/TokenAdminLoading.php"), [](const Request&, ShopData& d) {
        QString out;
        // The users have no list of their own, so the whole settings map is walked and other keys
        // are skipped.
        for (auto it = d.settings.constBegin(); it != d.settings.constEnd(); ++it) {
            if (!it.key().startsWith(kAdmin)) continue;
            // The parts are read with value(), which yields an empty string for a part that is not
            // there, so a short record gives empty tags instead of an index out of range.
            const QStringList v = it.value().split(QLatin1Char('|'));
            // Cuts the prefix off the key: "admin:71" is reported as num 71.
            out += SampleShop::Tag(QStringLiteral("num"), it.key().mid(kAdmin.size())) + QLatin1Char(' ') +
                   SampleShop::Tag(QStringLiteral("ph"), v.value(0)) + QLatin1Char(' ') +
                   SampleShop::Tag(QStringLiteral("memo"), v.value(1)) + QLatin1Char(' ') +
                   SampleShop::Tag(QStringLiteral("YN"), v.value(2)) + QLatin1Char(' ');
        }
        return Reply::text(out.trimmed());
    });
    shop.on(QStringLiteral("/program/TokenAdminStateEdit.php"), [](const Request& r, ShopData& d) {
        const QString key = kAdmin + r.field(QStringLiteral("numt"));
        // Only an existing user can be edited; without this test an unknown number would reach the
        // indexed writes below with a record that has no second or third part.
        if (!d.settings.contains(key)) return Reply::text(QStringLiteral("실패"));
        QStringList v = d.settings.value(key).split(QLatin1Char('|'));
        // The mark for a line break becomes a space, so "a!줄!b" is stored as "a b". The phone in
        // v[0] is left as it was, since this request changes only memo and switch.
        v[1] = r.field(QStringLiteral("memot")).replace(QStringLiteral("!줄!"), QStringLiteral(" "));
        v[2] = r.field(QStringLiteral("YNt"));
        d.settings[key] = v.join(QLatin1Char('|'));
        return Saved();
    });

    // The picture upload carries no login: the service keeps it under the name it got.
    shop.on(
        QStringLiteral("/logoimag/index.php"),
        [](const Request& r, ShopData& d) {
            // The name and the picture are cut straight out of the raw request body here, not read
            // through field().
            const QByteArray body = r.rawBody;
            const qsizetype at = body.indexOf("filename=\"");
            // The searched text is 10 bytes long, so at + 10 is the first byte of the name. With
            // at 40 and the closing quote at 58, the name is the 8 bytes from 50 on.
            const qsizetype end = at < 0 ? -1 : body.indexOf('"', at + 10);
            // end is -1 both when no file name is given and when its closing quote is missing, so
            // one test covers the two.
            if (end < 0) return Reply::text(QStringLiteral("실패"));
            d.settings[QStringLiteral("logo:name")] = QString::fromUtf8(body.mid(at + 10, end - at - 10));
            // Settings hold text, and raw picture bytes would not survive the conversion. Base64
            // is plain ASCII, so fromLatin1() keeps it exactly.
            d.settings[QStringLiteral("logo:bytes")] = QString::fromLatin1(UploadedBytes(body).toBase64());
            return Reply::text(QStringLiteral("OK"));
        },
        false);
    shop.on(QStringLiteral("/logoimag/deletefile.php"), [](const Request& r, ShopData& d) {
        // The number sent must be this shop's own, otherwise the logo stays. Name and bytes go
        // together, and removing keys that are not there does nothing, so a second delete also
        // answers "OK".
        if (r.field(QStringLiteral("nums")) != d.storeNumber) return Reply::text(QStringLiteral("실패"));
        d.settings.remove(QStringLiteral("logo:name"));
        d.settings.remove(QStringLiteral("logo:bytes"));
        return Reply::text(QStringLiteral("OK"));
    });

    // Gathers the tablet's record, the shop's name and the three switches into one reply, so a
    // single request gives the whole setup.
    shop.on(QStringLiteral("/program/checksavingtablet.php"), [](const Request&, ShopData& d) {
        // The record stands ahead of the registered name, as the service writes it.
        return Reply::text(
            QStringLiteral("성공 ") +
            SampleShop::Tag(QStringLiteral("savingtabletSetting"), d.settings.value(kTablet + QStringLiteral("record"))) +
            QLatin1Char(' ') + SampleShop::Tag(QStringLiteral("storename"), d.storeName) + QLatin1Char(' ') +
            SampleShop::SettingTags(d, kTablet,
                                    {QStringLiteral("SavingHideMain"), QStringLiteral("SavingShowQRimg"),
                                     QStringLiteral("SavingNoMasking")}));
    });
    shop.on(QStringLiteral("/program/savingtablesettingedit.php"), [](const Request& r, ShopData& d) {
        d.settings[kTablet + QStringLiteral("record")] = r.field(QStringLiteral("savingtabletSetting"));
        // Saves the same three switches that checksavingtablet.php lists. A further switch has to
        // be added to both lists and to the seeds.
        for (const char* f : {"SavingHideMain", "SavingShowQRimg", "SavingNoMasking"})
            d.settings[kTablet + QString::fromLatin1(f)] = r.field(QString::fromLatin1(f));
        return Saved();
    });
    shop.on(QStringLiteral("/Admin/functioneditSavingPopup.php"), [](const Request& r, ShopData& d) {
        // Stored with the function tags and not with the tablet's, so the new value is read back
        // through functioncheck.php and does not appear in checksavingtablet.php.
        d.settings[kFn + QStringLiteral("tabletsavingpopupYN")] = r.field(QStringLiteral("tabletsavingpopupYN"));
        return Saved();
    });
}
