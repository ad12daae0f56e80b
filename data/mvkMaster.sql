-- The local day journal shipped with the program (mvkMaster.mdb). The program never creates
-- or alters it; the build writes a fresh empty copy from this file.
CREATE TABLE 적립사용 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    mDateTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    종류 INTEGER NOT NULL DEFAULT 0,
    numt TEXT,
    휴대번호 TEXT,
    총금액 INTEGER DEFAULT 0,
    현금 INTEGER DEFAULT 0,
    카드 INTEGER DEFAULT 0,
    현금영수증 INTEGER DEFAULT 0,
    포인트 INTEGER DEFAULT 0,
    캐쉬백 INTEGER DEFAULT 0,
    CopNumT INTEGER DEFAULT 0,
    CopName TEXT,
    Cop캐쉬백 INTEGER DEFAULT 0,
    rDate TEXT,
    rDateTime TEXT
);
CREATE INDEX 적립사용_rDate ON 적립사용 (rDate);
