/*
 * Shared QString constants that the settings tests use to script replies, count requests and
 * compare message boxes. A path has to match what the program requests character for character,
 * because the service keys its scripted replies and counts on it. The constants are inline, so the
 * files that include this header share one object of each.
 */
#pragma once
// The member-settings tabs' endpoints, and the words they say about reads, as their tests name them.
#include <QString>

namespace settings_paths {
// Read by both tabs: when it fails, 기본설정 loses its link and minimum-point saves and the tablet tab
// its pop-up save.
inline const QString kCheck = QStringLiteral("/Admin/functioncheck.php");
inline const QString kRecommend = QStringLiteral("/vbPHP/ShopRecommendLoading.php");
inline const QString kPolicy = QStringLiteral("/program/memberadminloading.php");
// The six policy rows all post here, so a count on this path does not tell which row was saved.
inline const QString kPolicyEdit = QStringLiteral("/Admin/memberAdminEdit.php");
inline const QString kAdminList = QStringLiteral("/program/TokenAdminLoading.php");
inline const QString kButtons = QStringLiteral("/Admin/buttonloading.php");
inline const QString kButtonEdit = QStringLiteral("/Admin/buttonedit.php");
inline const QString kTabletRead = QStringLiteral("/program/checksavingtablet.php");
inline const QString kTabletSave = QStringLiteral("/program/savingtablesettingedit.php");
inline const QString kPopupSave = QStringLiteral("/Admin/functioneditSavingPopup.php");

inline const QString kAssociate = QStringLiteral("/program/MemberNomemberLoading.php");
inline const QString kList = QStringLiteral("/program/MemberLevelLoading.php");
inline const QString kDetail = QStringLiteral("/program/MemberLevelEditLoading.php");
inline const QString kEdit = QStringLiteral("/Admin/memberlevelEdit.php");
inline const QString kAssociateEdit = QStringLiteral("/Admin/memberNomemberEdit.php");
inline const QString kDelete = QStringLiteral("/Admin/memberlevelDelete.php");
inline const QString kAddLoad = QStringLiteral("/program/MemberAddLoading.php");
inline const QString kAdd = QStringLiteral("/Admin/memberlevelADD.php");
inline const QString kNotifyRead = QStringLiteral("/program/checkkakaosms.php");
inline const QString kNotifySave = QStringLiteral("/program/smskakaosettingedit.php");

inline const QString kSaveFailed = QStringLiteral("저장 실패, 잠시 후 다시 이용해주세요!");
inline const QString kReadFailed = QStringLiteral("설정을 불러오지 못했습니다.\r\n잠시후 다시 시도해주세요.");
// Said when a save is pressed after its read failed; kReadFailed is what the opening itself says.
inline const QString kNotRead = QStringLiteral(
    "설정을 불러오지 못해 저장할 수 없습니다.\r\n화면을 다시 열어 설정을 불러온 뒤 저장해주세요.");
}  // namespace settings_paths
