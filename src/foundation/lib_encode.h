#pragma once
// Text escaping of menu and category texts, and the percent encodings of message texts.
#include <QString>

// "+" -> "플랏뚜ㅋ", "&" and "＆" -> "!123!", CR LF -> "!줄바꿈!", lone LF -> "!줄!".
QString MvkEncodeAA(const QString& text);
// "ccdd!!" and "플랏뚜ㅋ" -> "+", "!123!" -> "＆", "!줄바꿈!" and "!줄!" -> CR LF.
QString MvkDecodeAA(const QString& text);
// Every byte of the UTF-8 form as "%" and two upper-case hex digits.
QString URLEncodeUTF8(const QString& text);
// Every byte of the UTF-16LE form as "%" and upper-case hex without a leading zero (a measure only).
QString URLEncodeBytes(const QString& text);
// The length of URLEncodeBytes(text), counted without building it (a byte below 16 counts 2,
// any other 3).
int URLEncodeBytesLength(const QString& text);
