// The sample shop's menu catalogue: the menu list, the categories with add, edit and delete, and
// the printers of a whole category. The demo shop is a café with eleven categories (and one
// named "분류없음", which the client never shows), about eighty dishes, a category of 31.
#include <QBuffer>
#include <QStringList>

#include "foundation/lib_encode.h"
#include "foundation/menu_pictures.h"
#include "service/sample_shop.h"

namespace {

using testsvc::Reply;
using testsvc::Request;

// The tags of an item in the order the service writes them ("num" first).
const QStringList& ItemTags() {
    // ItemRecord walks this list because the item's own map is sorted by key and can't give the
    // order. A tag missing here is never sent, even if an item holds it; Item also uses the list
    // to create the keys.
    static const QStringList tags = {"num",
                                     "title",
                                     "price",
                                     "category",
                                     "type",
                                     "menumin",
                                     "discountt",
                                     "saving",
                                     "round",
                                     "add1",
                                     "add2",
                                     "add3",
                                     "add4",
                                     "add5",
                                     "maxYN",
                                     "maxCount",
                                     "soldoutYN",
                                     "SOregdate1",
                                     "SOregdate2",
                                     "infotext1",
                                     "infotext2",
                                     "soldoutTO",
                                     "soldoutZZim",
                                     "soldoutWait",
                                     "soldoutDelivery",
                                     "SOregdate1num",
                                     "SOregdate1num2",
                                     "SOregdate2num",
                                     "SOregdate2num2",
                                     "printtext",
                                     "hallcheck",
                                     "TOMenuYN",
                                     "ZZimMenuYN",
                                     "WaitMenuYN",
                                     "DeliveryMenuYN",
                                     "taxcheck",
                                     "poscategorynumber",
                                     "positemnumber",
                                     "QRMenuYN",
                                     "soldoutQR"};
    return tags;
}

QString T(const QString& tag, const QString& value) { return SampleShop::Tag(tag, value); }

// An option group in the wire form the client sends and gets back.
QString Group(bool required, const QString& title, int min, const QList<QPair<QString, int>>& options) {
    // Writes a fixed head (required flag, title, minimum count) and then one subtitle and subprice
    // pair per option. The title goes in as given, while option names pass through MvkEncodeAA.
    QString w = QStringLiteral("<yn>Y</yn><nooption>") + (required ? QStringLiteral("Y") : QStringLiteral("N")) +
                QStringLiteral("</nooption><field>") + title + QStringLiteral("</field><mincount>") + QString::number(min) +
                QStringLiteral("</mincount>");
    // Name and price are tied together only by position, so each price must directly follow its
    // name.
    for (const auto& o : options)
        w += QStringLiteral("<subtitle>") + MvkEncodeAA(o.first) + QStringLiteral("</subtitle><subprice>") +
             QString::number(o.second) + QStringLiteral("</subprice>");
    return w;
}

// Makes a dish with a value for each tag the service knows; callers then overwrite what differs.
// The point-of-sale numbers derive from the dish number: 157 gets category P15 and item I157.
ShopMenuItem Item(int number, const QString& title, int price, const QString& category) {
    ShopMenuItem it;
    const QStringList& tags = ItemTags();
    // Every tag starts as an empty entry, so those without a default below, such as the info texts
    // and sold-out dates, still exist in the map.
    for (const QString& t : tags) it.tags.insert(t, QString());
    auto set = [&](const char* tag, const QString& v) { it.tags[QString::fromLatin1(tag)] = v; };
    set("num", QString::number(number));
    set("title", MvkEncodeAA(title));
    set("price", QString::number(price));
    set("category", MvkEncodeAA(category));
    set("type", QStringLiteral("단품"));
    set("menumin", QStringLiteral("1"));
    set("discountt", QStringLiteral("N"));
    set("saving", QStringLiteral("Y"));
    set("round", QStringLiteral("0"));
    // Marks all five option slots as unused. Both %1 places take the same number, so slot 2 reads
    // 없어 between a menuadd2 pair.
    for (int g = 1; g <= 5; ++g) it.tags[QStringLiteral("add%1").arg(g)] = QStringLiteral("<menuadd%1>없어</menuadd%1>").arg(g);
    set("maxYN", QStringLiteral("N"));
    set("maxCount", QStringLiteral("999999999999999999"));
    set("soldoutYN", QStringLiteral("N"));
    for (const char* t : {"soldoutTO", "soldoutZZim", "soldoutWait", "soldoutDelivery", "soldoutQR", "hallcheck", "taxcheck"})
        set(t, QStringLiteral("N"));
    // These are the hour and minute codes of the sold-out window, zero until one is set.
    for (const char* t : {"SOregdate1num", "SOregdate1num2", "SOregdate2num", "SOregdate2num2"}) set(t, QStringLiteral("0"));
    for (const char* t : {"TOMenuYN", "ZZimMenuYN", "WaitMenuYN", "DeliveryMenuYN", "QRMenuYN"}) set(t, QStringLiteral("Y"));
    set("printtext", QStringLiteral("주방;;"));
    set("poscategorynumber", QStringLiteral("P") + QString::number(number / 10));
    set("positemnumber", QStringLiteral("I") + QString::number(number));
    return it;
}

ShopMenuCategory Category(const char* number, const QString& name, const char* discount, const char* saving, const char* fold) {
    ShopMenuCategory c;
    c.number = QString::fromLatin1(number);
    // The name is kept encoded, as Item keeps its category, so dishes and categories can be
    // matched by plain comparison.
    c.name = MvkEncodeAA(name);
    c.discount = QString::fromLatin1(discount);
    c.saving = QString::fromLatin1(saving);
    c.foldYN = QString::fromLatin1(fold);
    return c;
}

// Writes one dish as a menubrr record with a space after each tag. A tag the dish lacks goes out
// with an empty value instead of being left out.
QString ItemRecord(const ShopMenuItem& it) {
    QString out = QStringLiteral("<menubrr>");
    for (const QString& tag : ItemTags()) out += T(tag, it.tags.value(tag)) + QLatin1Char(' ');
    return out + QStringLiteral("</menubrr>");
}

// Expects the name in its stored, encoded form and doesn't decode. The pointer leads into the
// category list, so it must not be used after a category is added or removed; null means no match.
ShopMenuCategory* CategoryByName(ShopData& d, const QString& stored) {
    for (auto& c : d.menuCategories)
        if (c.name == stored) return &c;
    return nullptr;
}

Reply MenuList(const Request& r, ShopData& d) {
    // Here the category comes as plain text and is compared with the decoded tag, unlike in the
    // category handlers, which compare the stored form directly.
    const QString category = r.field(QStringLiteral("category"));
    QString out;
    out.reserve(int(d.menuItems.size()) * 900);
    for (const ShopMenuItem& it : d.menuItems) {
        // "전체" skips the comparison and lists every dish, including those without a category.
        if (category != QStringLiteral("전체") && MvkDecodeAA(it.tags.value(QStringLiteral("category"))) != category) continue;
        out += ItemRecord(it);
    }
    return Reply::text(out);
}

// Sends the categories in the order they are held, "분류없음" among them.
Reply CategoryList(const Request&, ShopData& d) {
    QString out;
    for (const ShopMenuCategory& c : d.menuCategories)
        out += QStringLiteral("<menubrr>") + T("num", c.number) + QLatin1Char(' ') + T("category", c.name) + QLatin1Char(' ') +
               T("discount", c.discount) + QLatin1Char(' ') + T("saving", c.saving) + QStringLiteral("  YN[") + c.yn +
               QStringLiteral("]YN ") + T("foldYN", c.foldYN) + QStringLiteral("</menubrr>");
    return Reply::text(out);
}

Reply CategoryAdd(const Request& r, ShopData& d) {
    const QString name = r.field(QStringLiteral("categoryt"));
    // Trimming serves only the blank test; the name is stored exactly as sent, outer spaces
    // included. Refusing duplicates matters because edit and delete find a category by name alone.
    if (name.trimmed().isEmpty() || CategoryByName(d, name)) return Reply::text(QStringLiteral("실패"));
    int next = 1;
    // Takes one more than the highest number in use: the demo's 12 leads to 13, and an empty list
    // starts at 1. Deleting the highest category frees its number for the next one.
    for (const auto& c : d.menuCategories) next = qMax(next, c.number.toInt() + 1);
    // Only number and name are filled in; the rest keeps the defaults of ShopMenuCategory.
    ShopMenuCategory c;
    c.number = QString::number(next);
    c.name = name;
    d.menuCategories.append(c);
    return Reply::text(QStringLiteral("성공"));
}

Reply CategoryEdit(const Request& r, ShopData& d) {
    const QString old = r.field(QStringLiteral("categoryt"));
    const QString now = r.field(QStringLiteral("categoryt2"));
    ShopMenuCategory* c = CategoryByName(d, old);
    // The now != old test lets a save keep its name, since the lookup would otherwise find the
    // category itself and refuse. Taking another category's name fails before anything is changed.
    if (!c || (now != old && CategoryByName(d, now))) return Reply::text(QStringLiteral("실패"));
    // The old name lives on in its own variable, so the dishes can still be matched with it after
    // this line.
    c->name = now;
    c->discount = r.field(QStringLiteral("discount"));
    c->saving = r.field(QStringLiteral("saving"));
    c->foldYN = r.field(QStringLiteral("foldYN"));
    // The items follow their category's new name.
    for (ShopMenuItem& it : d.menuItems)
        if (it.tags.value(QStringLiteral("category")) == old) it.tags[QStringLiteral("category")] = now;
    return Reply::text(QStringLiteral("성공"));
}

// Removes the category entry only. Its dishes keep the old name in their category tag and still
// come with "전체".
Reply CategoryDelete(const Request& r, ShopData& d) {
    const QString name = r.field(QStringLiteral("categoryt"));
    for (qsizetype i = 0; i < d.menuCategories.size(); ++i) {
        if (d.menuCategories[i].name == name) {
            // Returning at once means the loop never goes on with an index the removal has
            // shifted. One removal is enough, as add and edit refuse a name already taken.
            d.menuCategories.removeAt(i);
            return Reply::text(QStringLiteral("성공"));
        }
    }
    return Reply::text(QStringLiteral("실패"));
}

// Finds the category by number, then its dishes by the category's stored name, because a dish
// holds no category number.
Reply CategoryPrinters(const Request& r, ShopData& d) {
    const QString number = r.field(QStringLiteral("categorynum"));
    const ShopMenuCategory* c = nullptr;
    for (const auto& k : d.menuCategories)
        if (k.number == number) c = &k;
    if (!c) return Reply::text(QStringLiteral("실패"));
    // Each dish of the category gets the whole printer text, replacing any printers set on the
    // dish itself. A category without dishes still answers with success.
    for (ShopMenuItem& it : d.menuItems)
        if (it.tags.value(QStringLiteral("category")) == c->name)
            it.tags[QStringLiteral("printtext")] = r.field(QStringLiteral("print"));
    return Reply::text(QStringLiteral("성공"));
}

// The body fields of a dish's save and the tags they are kept under.
const QList<QPair<const char*, const char*>>& SaveFields() {
    // The first name of each pair is the body field, the second the tag. Several differ, such as
    // "menudis" for "discountt" and "mincount" for "menumin". The tags "num", "poscategorynumber"
    // and "positemnumber" are not here, so a save can't change a dish's identity.
    static const QList<QPair<const char*, const char*>> f = {{"type", "type"},
                                                             {"title", "title"},
                                                             {"price", "price"},
                                                             {"categoryt", "category"},
                                                             {"add1", "add1"},
                                                             {"add2", "add2"},
                                                             {"add3", "add3"},
                                                             {"add4", "add4"},
                                                             {"add5", "add5"},
                                                             {"menudis", "discountt"},
                                                             {"menusaving", "saving"},
                                                             {"hallcheck", "hallcheck"},
                                                             {"round", "round"},
                                                             {"mincount", "menumin"},
                                                             {"maxYN", "maxYN"},
                                                             {"maxCount", "maxCount"},
                                                             {"MenuinfoText1t", "infotext1"},
                                                             {"MenuinfoText2t", "infotext2"},
                                                             {"taxcheck", "taxcheck"},
                                                             {"TOMenuYN", "TOMenuYN"},
                                                             {"ZZimMenuYN", "ZZimMenuYN"},
                                                             {"WaitMenuYN", "WaitMenuYN"},
                                                             {"DeliveryMenuYN", "DeliveryMenuYN"},
                                                             {"QRMenuYN", "QRMenuYN"},
                                                             {"SOYN", "soldoutYN"},
                                                             {"SOCheckboxt1", "soldoutTO"},
                                                             {"SOCheckboxt2", "soldoutZZim"},
                                                             {"SOCheckboxt3", "soldoutWait"},
                                                             {"SOCheckboxt4", "soldoutDelivery"},
                                                             {"SOCheckboxt5", "soldoutQR"},
                                                             {"SORegdate1", "SOregdate1"},
                                                             {"HourText1num", "SOregdate1num"},
                                                             {"MinuteText1num", "SOregdate1num2"},
                                                             {"SORegdate2", "SOregdate2"},
                                                             {"HourText2num", "SOregdate2num"},
                                                             {"MinuteText2num", "SOregdate2num2"},
                                                             {"printtext", "printtext"}};
    return f;
}

// Writes every listed tag whether or not its field was sent, so a save has to carry the whole
// dish; SaveMember, by contrast, skips fields left out.
void ApplySave(const Request& r, ShopMenuItem& it) {
    for (const auto& [field, tag] : SaveFields()) it.tags[QString::fromLatin1(tag)] = r.field(QString::fromLatin1(field));
}

// Compares numbers as text. The pointer leads into the dish list and is good only until a dish is
// added or removed; null means no such dish.
ShopMenuItem* ItemByNumber(ShopData& d, const QString& number) {
    for (auto& it : d.menuItems)
        if (it.number() == number) return &it;
    return nullptr;
}

Reply MenuAdd(const Request& r, ShopData& d) {
    // The title is the one field a new dish must have; the others are taken as they come.
    if (r.field(QStringLiteral("title")).isEmpty()) return Reply::text(QStringLiteral("실패"));
    // Numbers start at 101 for an empty menu and otherwise go one past the highest. The demo ends
    // at 178, so the first dish added becomes 179.
    int next = 101;
    for (const auto& it : d.menuItems) next = qMax(next, it.number().toInt() + 1);
    // Item comes first because it sets the dish number and point-of-sale numbers, which the save
    // doesn't carry; for 179 they are P17 and I179. ApplySave then replaces the placeholder title,
    // price and category.
    ShopMenuItem it = Item(next, QString(), 0, QString());
    ApplySave(r, it);
    d.menuItems.append(it);
    return Reply::text(QStringLiteral("성공"));
}

Reply MenuEdit(const Request& r, ShopData& d) {
    ShopMenuItem* it = ItemByNumber(d, r.field(QStringLiteral("number")));
    if (!it) return Reply::text(QStringLiteral("실패"));
    // The dish is changed in place, so it keeps its number and its position in the list.
    ApplySave(r, *it);
    return Reply::text(QStringLiteral("성공"));
}

// Takes the dish out of the list but leaves its picture stored; DeletePicture is the separate call
// for that.
Reply MenuDelete(const Request& r, ShopData& d) {
    const QString number = r.field(QStringLiteral("number"));
    for (qsizetype i = 0; i < d.menuItems.size(); ++i) {
        if (d.menuItems[i].number() == number) {
            d.menuItems.removeAt(i);
            return Reply::text(QStringLiteral("성공"));
        }
    }
    return Reply::text(QStringLiteral("실패"));
}

// Only the name is looked up, so a picture that is named but not yet drawn already counts as
// present.
Reply Exists(ShopData& d, const QString& file) {
    return Reply::text(d.menuPictures.contains(file) ? QStringLiteral("있음") : QStringLiteral("없음"));
}

// A stored picture, drawn on its first download when the demo only named it.
Reply Picture(const Request& r, ShopData& d) {
    // Only the last part of the path counts, so dish pictures and logos share one store under both
    // prefixes.
    const QString file = r.path.section(QLatin1Char('/'), -1);
    auto it = d.menuPictures.find(file);
    if (it == d.menuPictures.end()) return Reply::text(QStringLiteral("<html><body>404 Not Found</body></html>"), 404);
    // An empty entry means named but not drawn. The buffer writes straight into the map's entry,
    // so the next download sends the same bytes without drawing again.
    if (it->isEmpty()) {
        QBuffer buf(&*it);
        buf.open(QIODevice::WriteOnly);
        // The number in the file name selects the drawing: "157.png" gives 157. A logo name leaves
        // text such as "12_1", which is no number, so toInt returns 0.
        DrawMenuPicture(file.section(QLatin1Char('.'), 0, 0).remove(QStringLiteral("logo")).toInt()).save(&buf, "PNG");
    }
    Reply reply;
    reply.body = *it;
    reply.contentType = "image/png";
    return reply;
}

// The multipart upload: the one part is stored under the name it announces.
Reply Upload(const Request& r, ShopData& d) {
    // The search runs on the raw bytes, since a picture's data would not survive being turned into
    // text.
    const QByteArray& b = r.rawBody;
    const QByteArray key = "filename=\"";
    const qsizetype at = b.indexOf(key);
    // Stays at -1 when the file name is missing, so the one test of end below covers both the key
    // and its closing quote.
    const qsizetype end = at < 0 ? -1 : b.indexOf('"', at + key.size());
    // The first blank line ends the part's headers; the picture begins four bytes later.
    const qsizetype data = b.indexOf("\r\n\r\n");
    // The closing boundary is fixed, so an upload using another one is refused. Its leading line
    // break is part of the search text and thus doesn't end up in the picture.
    const QByteArray boundary = "\r\n-----------------------------265001916915724--";
    // Searching from the end keeps equal bytes inside the picture from cutting it short.
    const qsizetype stop = b.lastIndexOf(boundary);
    if (end < 0 || data < 0 || stop < data) return Reply::text(QStringLiteral("업로드 실패"));
    // The key is 10 bytes long: with it at 50 and the closing quote at 67, the name is the 7 bytes
    // from 60, as in "157.png". A picture already stored under that name is replaced.
    d.menuPictures.insert(QString::fromUtf8(b.mid(at + key.size(), end - at - key.size())), b.mid(data + 4, stop - data - 4));
    return Reply::text(QStringLiteral("OK"));
}

Reply DeletePicture(const Request& r, ShopData& d) {
    // The field holds the name without its ending. Removing a picture that isn't there changes
    // nothing and still answers OK.
    d.menuPictures.remove(r.field(QStringLiteral("nums")) + QStringLiteral(".png"));
    return Reply::text(QStringLiteral("OK"));
}

}  // namespace

// Rebuilds categories, dishes and pictures from scratch, so calling it again resets the menu. The
// store number must be set before, as the logo's file name is made from it.
void FillDemoMenu(ShopData& d) {
    // After number and name come the discount, the saving and the fold flag.
    d.menuCategories = {
        Category("1", QStringLiteral("커피"), "0", "5", "N"),      Category("2", QStringLiteral("논커피"), "0", "5", "N"),
        Category("3", QStringLiteral("티"), "0", "3", "Y"),        Category("4", QStringLiteral("스무디&주스"), "5", "3", "N"),
        Category("5", QStringLiteral("베이커리"), "10", "2", "N"), Category("6", QStringLiteral("디저트"), "0", "2", "Y"),
        Category("7", QStringLiteral("브런치"), "0", "4", "N"),    Category("8", QStringLiteral("분류없음"), "0", "0", "N"),
        Category("9", QStringLiteral("샐러드"), "0", "4", "N"),    Category("10", QStringLiteral("세트메뉴"), "10", "0", "N"),
        Category("11", QStringLiteral("시즌메뉴"), "0", "5", "Y"), Category("12", QStringLiteral("MD상품"), "0", "1", "N"),
    };
    QVector<ShopMenuItem>& items = d.menuItems;
    items.clear();
    // Numbers are handed out in the order dishes are appended: 101 to 131 for coffee, 132 to 176
    // for the table below, then two loose ones. The settings further down name dishes by number,
    // so a dish inserted in between would shift them onto the wrong ones.
    int n = 101;
    // Coffee: 16 hot and 15 iced drinks, so the category needs a second page.
    const char* coffee[] = {"아메리카노", "카페라떼",   "카푸치노",   "바닐라라떼", "카라멜마끼아또", "카페모카",
                            "플랫화이트", "에스프레소", "콘파냐",     "아인슈페너", "헤이즐넛라떼",   "돌체라떼",
                            "연유라떼",   "흑당라떼",   "더블샷라떼", "드립커피"};
    // Prices climb in steps of 500 and start over after six drinks: index 7, number 108, costs
    // 4000 + 1 * 500 = 4500.
    for (int i = 0; i < 16; ++i) items << Item(n++, QString::fromUtf8(coffee[i]), 4000 + (i % 6) * 500, QStringLiteral("커피"));
    // Takes the first fifteen names again, leaving out the last, at a base price 500 higher.
    for (int i = 0; i < 15; ++i)
        items << Item(n++, QStringLiteral("아이스 ") + QString::fromUtf8(coffee[i]), 4500 + (i % 6) * 500, QStringLiteral("커피"));
    // Each row has room for five names, and shorter rows are filled up with nullptr, where the
    // loop stops. The price is that of the first dish, and each next one costs 500 more: 147 is
    // 3500, 148 is 4000.
    const struct {
        const char* category;
        const char* names[5];
        int price;
    } others[] = {
        {"논커피", {"초코라떼", "녹차라떼", "고구마라떼", "밀크티", "딸기라떼"}, 5000},
        {"티", {"캐모마일", "페퍼민트", "얼그레이", "유자차", "자몽차"}, 4500},
        {"스무디&주스", {"딸기 스무디", "망고 스무디", "블루베리 요거트", "오렌지 주스", "키위 주스"}, 5500},
        {"베이커리", {"크루아상", "베이컨&에그 머핀", "소금빵", "스콘", "1+1 쿠키"}, 3500},
        {"디저트", {"치즈케이크", "티라미수", "마카롱", "브라우니", "와플"}, 5500},
        {"브런치", {"브런치 플래터", "에그 베네딕트", "프렌치 토스트", "팬케이크", "클럽 샌드위치"}, 12000},
        {"샐러드", {"시저 샐러드", "리코타 샐러드", "연어 샐러드", "닭가슴살 샐러드", nullptr}, 9500},
        {"세트메뉴", {"모닝세트", "런치세트", "커플세트", "디저트세트", nullptr}, 15000},
        {"시즌메뉴", {"수박주스", "팥빙수", "뱅쇼", "유자에이드", nullptr}, 7000},
        {"MD상품", {"텀블러", "원두 200g", "드립백 세트", nullptr, nullptr}, 18000},
    };
    for (const auto& o : others)
        for (int i = 0; i < 5 && o.names[i]; ++i)
            items << Item(n++, QString::fromUtf8(o.names[i]), o.price + i * 500, QString::fromUtf8(o.category));
    // One dish in no category, one in "분류없음" (which the client leaves out).
    items << Item(n++, QStringLiteral("단종 메뉴"), 3000, QString());
    items << Item(n++, QStringLiteral("임시 메뉴"), 1000, QStringLiteral("분류없음"));

    // Turns a dish number into its index, so 103 is items[2]. This holds only while the list runs
    // from 101 without gaps and nothing is removed or reordered; the numbers 101 to 178 are valid.
    auto item = [&](int number) -> QMap<QString, QString>& { return items[number - 101].tags; };
    // Option groups.
    item(101)["add1"] = Group(true, QStringLiteral("온도"), 1, {{QStringLiteral("핫"), 0}, {QStringLiteral("아이스"), 500}});
    item(101)["add2"] = Group(false, QStringLiteral("샷 추가"), 0, {{QStringLiteral("1샷"), 500}, {QStringLiteral("2샷"), 1000}});
    item(101)["add3"] = Group(false, QStringLiteral("시럽"), 0,
                              {{QStringLiteral("바닐라"), 300}, {QStringLiteral("헤이즐넛"), 300}, {QStringLiteral("카라멜"), 300}});
    item(102)["add1"] = Group(false, QStringLiteral("우유 변경"), 0,
                              {{QStringLiteral("오트"), 600}, {QStringLiteral("두유"), 500}});
    // The only group sits in slot 3, with slots 1 and 2 left unused, so a reader can't stop at the
    // first unused slot.
    item(104)["add3"] = Group(true, QStringLiteral("당도"), 1, {{QStringLiteral("덜 달게"), 0}, {QStringLiteral("보통"), 0}});
    item(132)["add1"] = Group(true, QStringLiteral("사이즈"), 1, {{QStringLiteral("레귤러"), 0}, {QStringLiteral("라지"), 1000}});
    item(152)["add2"] = Group(false, QStringLiteral("포장"), 0, {{QStringLiteral("선물 포장"), 1500}});
    {
        // A plate of three groups: a required one, one of 25 toppings, and group 5 whose names
        // carry a point-of-sale sub-number.
        QList<QPair<QString, int>> toppings;
        // The toppings cost 100 to 2500, each a different price, so a mixed-up option shows in the
        // total.
        for (int t = 1; t <= 25; ++t) toppings << qMakePair(QStringLiteral("토핑 ") + QString::number(t), t * 100);
        item(157)["add1"] = Group(true, QStringLiteral("빵 선택"), 1,
                                  {{QStringLiteral("사워도우"), 0}, {QStringLiteral("베이글"), 500}});
        item(157)["add2"] = Group(false, QStringLiteral("토핑"), 0, toppings);
        // The sub-number is part of the option name, so Group encodes it together with the text.
        // Slots 3 and 4 stay unused before this one.
        item(157)["add5"] = Group(false, QStringLiteral("소스"), 0,
                                  {{QStringLiteral("7</subnum>홀스래디시"), 0}, {QStringLiteral("7</subnum>머스터드"), 300}});
    }
    item(166)["add1"] = Group(true, QStringLiteral("음료 선택"), 1,
                              {{QStringLiteral("아메리카노"), 0},
                               {QStringLiteral("카페라떼"), 500},
                               {QStringLiteral("밀크티"), 700}});
    item(166)["add2"] = Group(true, QStringLiteral("빵 선택"), 1, {{QStringLiteral("크루아상"), 0}, {QStringLiteral("소금빵"), 0}});
    // Badges, types, switches and texts.
    item(101)["round"] = QStringLiteral("1");
    // Together these lines use each value from 1 to 8 at least once; all other dishes keep Item's
    // "0".
    item(103)["round"] = QStringLiteral("2");
    item(151)["round"] = QStringLiteral("7");
    item(152)["round"] = QStringLiteral("6");
    item(160)["round"] = QStringLiteral("8");
    item(166)["round"] = QStringLiteral("5");
    item(170)["round"] = QStringLiteral("3");
    item(171)["round"] = QStringLiteral("3");
    item(172)["round"] = QStringLiteral("4");
    // The type and the minimum of 2 belong with the info text below, which says orders start at
    // two people.
    item(157)["type"] = QStringLiteral("인분");
    item(157)["menumin"] = QStringLiteral("2");
    item(101)["infotext1"] = QStringLiteral("에스프레소 2샷, 물");
    item(101)["infotext2"] = QStringLiteral("고소한 원두로 내린 기본 커피!줄바꿈!산미가 적습니다");
    // This text is encoded while the other info texts are plain, so the demo holds both forms.
    item(157)["infotext1"] = MvkEncodeAA(QStringLiteral("빵, 달걀, 베이컨 & 샐러드"));
    item(157)["infotext2"] = QStringLiteral("두 분부터 주문 가능합니다");
    item(147)["discountt"] = QStringLiteral("Y");
    item(148)["hallcheck"] = QStringLiteral("Y");
    item(174)["taxcheck"] = QStringLiteral("Y");
    item(175)["taxcheck"] = QStringLiteral("Y");
    item(174)["saving"] = QStringLiteral("N");
    item(166)["maxYN"] = QStringLiteral("Y");
    item(166)["maxCount"] = QStringLiteral("20");
    item(171)["maxYN"] = QStringLiteral("Y");
    item(171)["maxCount"] = QStringLiteral("5");
    item(176)["DeliveryMenuYN"] = QStringLiteral("N");
    item(176)["QRMenuYN"] = QStringLiteral("N");
    // Sold-out windows.
    auto soldOut = [&](int number, const char* from, int h1, int m1, const char* to, int h2, int m2) {
        // The reference leads to the dish's own tags, so the window is written in place. The sales
        // channels it applies to are switched separately after each call.
        auto& t = item(number);
        t["soldoutYN"] = QStringLiteral("Y");
        t["SOregdate1"] = QString::fromLatin1(from);
        t["SOregdate1num"] = QString::number(h1);
        t["SOregdate1num2"] = QString::number(m1);
        t["SOregdate2"] = QString::fromLatin1(to);
        t["SOregdate2num"] = QString::number(h2);
        t["SOregdate2num2"] = QString::number(m2);
    };
    // The hour and minute codes repeat the times in the texts and must be kept in step by hand:
    // 21:30 is given as 21 and 3, 09:00 as 9 and 0.
    soldOut(171, "2024-07-01 09:00:00", 9, 0, "2024-08-31 21:30:00", 21, 3);
    item(171)["soldoutDelivery"] = QStringLiteral("Y");
    item(171)["soldoutQR"] = QStringLiteral("Y");
    soldOut(149, "2024-03-05 13:30:00", 13, 3, "2024-03-05 18:00:00", 18, 0);
    item(149)["soldoutTO"] = QStringLiteral("Y");
    item(149)["soldoutZZim"] = QStringLiteral("Y");
    // Runs from midnight to midnight, so all four codes are 0, the same as for a dish without a
    // window; only the dates and the sold-out flag tell them apart.
    soldOut(155, "2024-05-01 00:00:00", 0, 0, "2024-05-02 00:00:00", 0, 0);
    item(155)["soldoutWait"] = QStringLiteral("Y");
    // Printers.
    for (int k = 101; k <= 136; ++k) item(k)["printtext"] = QStringLiteral("바;;");
    item(157)["printtext"] = QStringLiteral("주방;바;포장");
    item(166)["printtext"] = QStringLiteral("주방;바;");
    // All three printer places are empty, a dish for which no printer is named.
    item(176)["printtext"] = QStringLiteral(";;");
    // The service holds pictures of half the dishes and the shop's logo (drawn when first fetched).
    d.menuPictures.clear();
    // Odd numbers get an entry, 39 of the 78 dishes. The empty bytes are what tells Picture to
    // draw on the first download.
    for (const ShopMenuItem& it : items)
        if (it.number().toInt() % 2 == 1) d.menuPictures.insert(it.number() + QStringLiteral(".png"), QByteArray());
    // The name has to match the one the logo check below puts together, "logo", number and
    // "_1.png", or the logo would be reported as missing.
    d.menuPictures.insert(QStringLiteral("logo") + d.storeNumber + QStringLiteral("_1.png"), QByteArray());
}

void RegisterShopMenu(SampleShop& shop) {
    // The handlers read and change this same shop data, so edits last from one request to the
    // next.
    FillDemoMenu(shop.data());
    shop.on(QStringLiteral("/Admin/menuloading1.php"), MenuList);
    shop.on(QStringLiteral("/Admin/categoryloading.php"), CategoryList);
    shop.on(QStringLiteral("/Admin/categoryAdd.php"), CategoryAdd);
    shop.on(QStringLiteral("/Admin/categoryedit.php"), CategoryEdit);
    shop.on(QStringLiteral("/Admin/categorydelete.php"), CategoryDelete);
    shop.on(QStringLiteral("/Admin/categoryeditprint.php"), CategoryPrinters);
    shop.on(QStringLiteral("/Admin/menuadd.php"), MenuAdd);
    shop.on(QStringLiteral("/Admin/menuaddedit.php"), MenuEdit);
    shop.on(QStringLiteral("/Admin/menuadddelete.php"), MenuDelete);
    shop.on(QStringLiteral("/logoexistCheck.php"), [](const Request& r, ShopData& d) {
        return Exists(d, QStringLiteral("logo") + r.field(QStringLiteral("logonum")) + QStringLiteral("_1.png"));
    });
    // Answered without a login, as the service does.
    shop.on(
        QStringLiteral("/menuexistCheck.php"),
        [](const Request& r, ShopData& d) { return Exists(d, r.field(QStringLiteral("menunum")) + QStringLiteral(".png")); },
        false);
    // The upload and delete paths below also begin with this prefix, so they depend on the exact
    // path being matched ahead of it.
    shop.onPrefix(QStringLiteral("/menuimag/"), Picture, false);
    shop.onPrefix(QStringLiteral("/logoimag/"), Picture, false);
    shop.on(QStringLiteral("/menuimag/index.php"), Upload, false);
    shop.on(QStringLiteral("/menuimag/deletefile.php"), DeletePicture);
}
