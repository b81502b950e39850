#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace mirabo::app {

// A failure whose message is shown to the user unchanged.
class AssetPackException : public std::exception {
public:
    explicit AssetPackException(QString message);

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The texts the manager shows: failures, and the status line of each progress report.
namespace asset_pack_texts {
inline constexpr const char* manifestUnavailable = "အင်တာနက်ချိတ်ဆက်မှုကို စစ်ပြီး ပြန်လည်ကြိုးစားပေးပါ။";
inline constexpr const char* unknownPack = "Unknown asset pack: ";
inline constexpr const char* circularDependency = "Circular asset dependency: ";
inline constexpr const char* downloadRefused = "သင်ခန်းစာကို ရယူလို့မရသေးပါ။ ခဏနေပြီး ပြန်စမ်းပေးပါ။";
inline constexpr const char* digestMismatch = "ရယူထားတဲ့ဖိုင် မပြည့်စုံပါ။ ပြန်လည်ကြိုးစားပေးပါ။";
inline constexpr const char* packUnreadable = "သင်ခန်းစာဖိုင်ကို ဖွင့်လို့မရပါ။ ပြန်လည်ကြိုးစားပေးပါ။";
inline constexpr const char* ready = "အသင့်ဖြစ်ပါပြီ။ ပျော်ပျော်ပါးပါး လေ့လာကြမယ်နော်!";
inline constexpr const char* downloading = "သင်ခန်းစာအသစ်လေးတွေ ယူနေပါတယ်…";
inline constexpr const char* verifying = "ဖိုင်လေးတွေ ပြည့်စုံမှန်ကန်မှု စစ်နေပါတယ်…";
inline constexpr const char* preparing = "သင်ခန်းစာကို အသင့်ပြင်ဆင်နေပါတယ်…";
}  // namespace asset_pack_texts

}  // namespace mirabo::app
