/*
 * Keeps the launcher's wording in one place, apart from the code that draws and reports it. The
 * arrays carry no keys: the launcher picks an entry by the number of the tool, corner or line, so
 * reordering one moves its texts to other buttons.
 */
#pragma once
// The launcher's own texts.
namespace quenby::shell::texts {

inline constexpr wchar_t kCaption[] = L"Quenby Glyphwright 5";
// The product's name in the side panel.
inline constexpr wchar_t kBrandName[] = L"Quenby";
inline constexpr wchar_t kBrandTagline[] = L"Glyphwright";
inline constexpr wchar_t kVersionMark[] = L"5";
inline constexpr wchar_t kStartWelcome[] = L"欢迎您使用Quenby Glyphwright";
inline constexpr wchar_t kRuntimeWelcome[] = L"欢迎使用 Quenby Glyphwright";
// Paint draws exactly three of these, one per instruction rectangle.
inline constexpr const wchar_t* kInstructions[] = {
    L"首选，在上面选择一个图标项",
    L"然后，你将可以知道指定图标项的作用",
    L"点击图标就可以开始工作了",
};
inline constexpr const wchar_t* kToolHeadlines[] = {
    L"更改Windows桌面图标", L"更改Windows文件夹图标",   L"从25种图片格式中创建XP图标",
    L"文件夹保护工具箱",    L"从任意文件中获取图标...",
};

inline constexpr wchar_t kIconFromFilesDescription[] =
    L"你能够从任意文件中获取图标，当你选择了一个带有了图标的文件时，这个文件所包含的所有图标将会被列出，然后您可以选择"
    L"其中的"
    L"任何一个图标，紧接着，这个图标中包含的所有不同格式和不同色彩度的图标将被列出，这时，您将可以导出其中一个或者所有"
    L"的图标。";
// Indexed by tool like kToolHeadlines, so both need an entry for each tool in the same order.
inline constexpr const wchar_t* kToolDescriptions[] = {
    L"使用这个工具可以让您轻松更改您的桌面图标（比如我的电脑等等），并且我们已经为您准备了超过600个高质量的原创图标，你"
    L"可以随心所"
    L"欲的使用这些图标。我们相信这些图标一定能够满足您的需求，并且我们允许您终身下载更多的图标。",
    kIconFromFilesDescription,
    L"这个工具将让您非常轻松完成从一张图标转换成图标的工作。首选您最好有一张400 x "
    L"400像素的图片；然后，如果您需要某个部位需要透明"
    L"时，请将原始图片的这个区域的背景色填充为统一的色调（比如白色）；然后您需要选择图标的尺寸；选择一个图标已有的目录"
    L"，单击\"生成\""
    L"按钮，图标就创建好了。",
    L"这个工具，将会对您的文件夹图标进行密码和伪装保护。我们要提醒您一点的是，请一定要记住您的密码。",
    kIconFromFilesDescription,
};
// The index is the corner number that UseCorner turns into a Corner.
inline constexpr const wchar_t* kCornerTips[] = {L"退出", L"图标资源网站", L"关于", L"我们的网站"};

// Messages of our own, for what the launcher has to report.
inline constexpr wchar_t kLockerMissing[] = L"找不到文件夹保护工具：\n";
// Ends in a line break because the program's path is appended, then the reason on a line of its
// own.
inline constexpr wchar_t kLockerFailed[] = L"无法启动文件夹保护工具：\n";
inline constexpr wchar_t kNoWebSite[] = L"config.ini 中没有设置网站地址（website）。";
inline constexpr wchar_t kWebSiteFailed[] = L"无法打开网站：\n";

}  // namespace quenby::shell::texts
