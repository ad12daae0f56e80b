#pragma once
// The program speaks Korean whatever the system's locale: Qt's own texts (Yes/No buttons of
// the question boxes, context menus of text boxes) come from Qt's Korean translation.
// Returns false when the translation file is not installed; the English texts then stay.
bool InstallKoreanQtTranslation();
// Dates, weekdays and months in Korean wherever Qt names them (the date pickers' calendars):
// the default locale of every widget made after it.
void UseKoreanLocale();
