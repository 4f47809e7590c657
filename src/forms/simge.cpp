/*
 * Maps the program's action object names to icons. Each icon comes from the current icon theme
 * when the theme has it, and otherwise from the application style's standard pixmaps. Breeze or
 * Breeze Dark is chosen once, at the first icon request, from the lightness of the application
 * palette, and again whenever TemaSec is called. Both paths first add the desktop's icon folders
 * to Qt's theme search paths, and they switch the theme only when its index.theme is found there.
 * EylemIkonu reads the fixed table, while Ikon asks the theme directly and has no style fallback.
 */
#include "simge.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>

namespace simge {
namespace {

// One table entry, read by ikon() below; several entries share the same pair, so equal actions on
// different screens look alike.
struct Ikon
{
    const char *tema;            // freedesktop / Breeze name
    QStyle::StandardPixmap yedek; // drawn when the theme has no such icon
};

// Actions of every screen by object name; one name means one picture everywhere.
const QHash<QString, Ikon> &eylemIkonlari()
{
    // Built on the first call as a function-local static and shared by every later lookup. Keys
    // must equal the QAction objectName exactly, so a name that differs by one letter gets no
    // icon. Different actions may share a theme name, as ActionPuantajR and ActionYazdir both use
    // document-print.
    static const QHash<QString, Ikon> tablo = {
        // main window
        {QStringLiteral("ActionProgramAyarlari"), {"configure", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionCikis"), {"application-exit", QStyle::SP_DialogCloseButton}},
        {QStringLiteral("ActionSifreDegistir"), {"dialog-password", QStyle::SP_DialogApplyButton}},
        {QStringLiteral("ActionIsyeriG"), {"go-home", QStyle::SP_DirHomeIcon}},
        {QStringLiteral("ActionSicilG"), {"view-pim-contacts", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("ActionKatsayiG"), {"format-number-percent", QStyle::SP_FileDialogInfoView}},
        {QStringLiteral("ActionDonemG"), {"view-calendar-month", QStyle::SP_FileDialogListView}},
        {QStringLiteral("ActionPuantajG"), {"view-financial-list", QStyle::SP_FileIcon}},
        {QStringLiteral("ActionMuhasebeF"), {"view-bank", QStyle::SP_DriveHDIcon}},
        {QStringLiteral("ActionPuantajR"), {"document-print", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionPersonelG"), {"user-group-properties", QStyle::SP_DirOpenIcon}},
        {QStringLiteral("ActionBelgeler"), {"folder-documents", QStyle::SP_DirIcon}},
        {QStringLiteral("ActionAppLogG"), {"view-history", QStyle::SP_FileDialogInfoView}},
        {QStringLiteral("ActionGorunumDegistir"), {"color-management", QStyle::SP_DesktopIcon}},
        {QStringLiteral("ActionYardim"), {"help-contents", QStyle::SP_DialogHelpButton}},
        {QStringLiteral("ActionWebSitesi"), {"internet-web-browser", QStyle::SP_DriveNetIcon}},
        {QStringLiteral("ActionAbout"), {"help-about", QStyle::SP_MessageBoxInformation}},
        {QStringLiteral("ActionYeniSurumKontrolu"), {"system-software-update", QStyle::SP_BrowserReload}},
        {QStringLiteral("ActionSqlPenceresi"), {"utilities-terminal", QStyle::SP_ComputerIcon}},
        {QStringLiteral("ActionYedekF"), {"backup", QStyle::SP_DialogSaveButton}},
        {QStringLiteral("ActionDBUpgrade"), {"database-index", QStyle::SP_DriveFDIcon}},
        {QStringLiteral("ActionVeriYukle"), {"document-import", QStyle::SP_ArrowDown}},
        {QStringLiteral("ActionPencereyiKapat"), {"window-close", QStyle::SP_TitleBarCloseButton}},
        {QStringLiteral("ActionTumunuKapat"), {"tab-close-other", QStyle::SP_DialogDiscardButton}},
        // lists
        {QStringLiteral("ActionKayitEkle"), {"list-add", QStyle::SP_FileIcon}},
        {QStringLiteral("ActionKayitDegistir"), {"document-edit", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("ActionKayitSil"), {"edit-delete", QStyle::SP_TrashIcon}},
        {QStringLiteral("ActionKayitSec"), {"dialog-ok-apply", QStyle::SP_DialogOkButton}},
        {QStringLiteral("ActionKayitKopyala"), {"edit-copy", QStyle::SP_FileLinkIcon}},
        {QStringLiteral("ActionYenile"), {"view-refresh", QStyle::SP_BrowserReload}},
        {QStringLiteral("ActionKayitIptal"), {"dialog-cancel", QStyle::SP_DialogCancelButton}},
        {QStringLiteral("ActionYazdir"), {"document-print", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionPrintGrid"), {"document-print-preview", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionTasarla"), {"document-edit", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionRestoreGrid"), {"edit-undo", QStyle::SP_DialogResetButton}},
        {QStringLiteral("ActionSQLGoster"), {"code-context", QStyle::SP_FileDialogInfoView}},
        {QStringLiteral("ActionDegistirKaydet"), {"document-save-all", QStyle::SP_DialogSaveButton}},
        {QStringLiteral("ActionBul"), {"edit-find", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("ActionBulTamami"), {"edit-find-replace", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionTemizle"), {"edit-clear", QStyle::SP_DialogResetButton}},
        {QStringLiteral("ActionKayitGecmis"), {"view-history", QStyle::SP_FileDialogInfoView}},
        {QStringLiteral("ActionListeGrupGoster"), {"view-list-tree", QStyle::SP_FileDialogListView}},
        // record forms
        {QStringLiteral("ActionKaydet"), {"document-save", QStyle::SP_DialogSaveButton}},
        {QStringLiteral("ActionVazgec"), {"dialog-cancel", QStyle::SP_DialogCancelButton}},
        {QStringLiteral("ActionUygula"), {"dialog-ok-apply", QStyle::SP_DialogApplyButton}},
        {QStringLiteral("ActionIlkKayit"), {"go-first", QStyle::SP_MediaSkipBackward}},
        {QStringLiteral("ActionOncekiKayit"), {"go-previous", QStyle::SP_ArrowBack}},
        {QStringLiteral("ActionSonrakiKayit"), {"go-next", QStyle::SP_ArrowForward}},
        {QStringLiteral("ActionSonKayit"), {"go-last", QStyle::SP_MediaSkipForward}},
        // document archive and picture editor
        {QStringLiteral("ActionGoruntule"), {"document-preview", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("ActionTara"), {"document-scan", QStyle::SP_DriveHDIcon}},
        {QStringLiteral("ActionResimDosyadanAc"), {"document-open", QStyle::SP_DialogOpenButton}},
        {QStringLiteral("ActionResimYapistir"), {"edit-paste", QStyle::SP_FileDialogListView}},
        {QStringLiteral("ActionResimKopyala"), {"edit-copy", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionResimDegistir"), {"document-edit", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("ActionResimTaraWia"), {"document-scan", QStyle::SP_DriveHDIcon}},
        {QStringLiteral("ActionResimTaraTwain"), {"scanner", QStyle::SP_DriveHDIcon}},
        {QStringLiteral("ActionResimSigdir"), {"zoom-fit-best", QStyle::SP_TitleBarMaxButton}},
        {QStringLiteral("ActionResimSil"), {"edit-clear", QStyle::SP_DialogResetButton}},
        {QStringLiteral("ActionTarayiciSec"), {"configure", QStyle::SP_FileDialogDetailedView}},
        // report preview
        {QStringLiteral("ActionDisaAktar"), {"document-export", QStyle::SP_DialogSaveButton}},
        {QStringLiteral("ActionEpostaGonder"), {"mail-send", QStyle::SP_DriveNetIcon}},
        {QStringLiteral("ActionSayfaYapisi"), {"document-page-setup", QStyle::SP_FileDialogDetailedView}},
        {QStringLiteral("ActionIlkSayfa"), {"go-first", QStyle::SP_MediaSkipBackward}},
        {QStringLiteral("ActionOncekiSayfa"), {"go-previous", QStyle::SP_ArrowBack}},
        {QStringLiteral("ActionSonrakiSayfa"), {"go-next", QStyle::SP_ArrowForward}},
        {QStringLiteral("ActionSonSayfa"), {"go-last", QStyle::SP_MediaSkipForward}},
        {QStringLiteral("ActionYakinlastir"), {"zoom-in", QStyle::SP_ArrowUp}},
        {QStringLiteral("ActionUzaklastir"), {"zoom-out", QStyle::SP_ArrowDown}},
        {QStringLiteral("ActionSayfaGenisligi"), {"zoom-fit-width", QStyle::SP_TitleBarMaxButton}},
        {QStringLiteral("ActionTumSayfa"), {"zoom-fit-best", QStyle::SP_TitleBarNormalButton}},
        {QStringLiteral("ActionSonrakiniBul"), {"go-down-search", QStyle::SP_ArrowDown}},
        {QStringLiteral("ActionAnaHat"), {"view-list-tree", QStyle::SP_FileDialogListView}},
        {QStringLiteral("ActionOnizlemeKapat"), {"window-close", QStyle::SP_DialogCloseButton}},
        // report designer
        {QStringLiteral("ActionTasarla"), {"document-edit", QStyle::SP_FileDialogContentsView}},
        {QStringLiteral("ActionTasarimAc"), {"document-open", QStyle::SP_DialogOpenButton}},
        {QStringLiteral("ActionTasarimKaydet"), {"document-save-as", QStyle::SP_DialogSaveButton}},
        {QStringLiteral("ActionTasarimciKapat"), {"window-close", QStyle::SP_DialogCloseButton}},
        {QStringLiteral("ActionGeriAl"), {"edit-undo", QStyle::SP_ArrowBack}},
        {QStringLiteral("ActionYinele"), {"edit-redo", QStyle::SP_ArrowForward}},
        {QStringLiteral("ActionKes"), {"edit-cut", QStyle::SP_DialogDiscardButton}},
        {QStringLiteral("ActionKopyala"), {"edit-copy", QStyle::SP_FileLinkIcon}},
        {QStringLiteral("ActionYapistir"), {"edit-paste", QStyle::SP_DialogApplyButton}},
        {QStringLiteral("ActionSil"), {"edit-delete", QStyle::SP_TrashIcon}},
        {QStringLiteral("ActionMetinEkle"), {"insert-text", QStyle::SP_FileIcon}},
        {QStringLiteral("ActionCizgiEkle"), {"draw-line", QStyle::SP_ToolBarHorizontalExtensionButton}},
        {QStringLiteral("ActionDikdortgenEkle"), {"draw-rectangle", QStyle::SP_TitleBarNormalButton}},
        {QStringLiteral("ActionResimEkle"), {"insert-image", QStyle::SP_DirIcon}},
        {QStringLiteral("ActionOnayKutusuEkle"), {"checkbox", QStyle::SP_DialogYesButton}},
        {QStringLiteral("ActionBantSil"), {"edit-table-delete-row", QStyle::SP_TrashIcon}},
        {QStringLiteral("ActionSayfaEkle"), {"document-new", QStyle::SP_FileIcon}},
        {QStringLiteral("ActionSayfaSil"), {"edit-delete-page", QStyle::SP_TrashIcon}},
        {QStringLiteral("ActionTasarimYakinlastir"), {"zoom-in", QStyle::SP_ArrowUp}},
        {QStringLiteral("ActionTasarimUzaklastir"), {"zoom-out", QStyle::SP_ArrowDown}},
    };
    // A reference to the static table, so no copy is made per lookup.
    return tablo;
}

// The desktop's icon folders; a platform without a desktop theme (offscreen, a bare window manager)
// leaves them out of Qt's search path.
void aramaYollariniTamamla()
{
    // Starts from Qt's current list, so paths set by the platform or by earlier calls keep their
    // order. Each icons folder found under the generic data locations is appended only when
    // absent, so the calls made on every TemaSec do not grow the list.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(dir))
            paths << dir;
    QIcon::setThemeSearchPaths(paths);
}

// True when any search path holds "<ad>/index.theme", for example "breeze-dark/index.theme"; a
// theme folder without that file does not count. The search paths are completed first, so a theme
// installed only in the desktop's folders is found.
bool breezeKurulu(const QString &ad)
{
    aramaYollariniTamamla();
    for (const QString &path : QIcon::themeSearchPaths())
        if (QDir(path).exists(ad + QStringLiteral("/index.theme")))
            return true;
    return false;
}

// Picks the icon theme once per process, on the first icon request: a window colour with HSL
// lightness below 0.5 counts as dark. For example, window 0x2B2D31 gives (0x31+0x2B)/2 = 46, and
// 46/255 ≈ 0.18, so the dark variant is chosen. Palette changes after that reach the icon theme
// only through TemaSec.
void ilkSecim()
{
    static const bool secildi = [] {
        TemaSec(QApplication::palette().color(QPalette::Window).lightnessF() < 0.5);
        return true;
    }();
    // The static exists only for its initialiser; Q_UNUSED keeps the compiler from warning about
    // it.
    Q_UNUSED(secildi);
}

// hasThemeIcon is asked of whatever theme is current after ilkSecim. The style fallback is
// therefore used both when Breeze is not installed and when the installed theme lacks that name.
QIcon ikon(const Ikon &i)
{
    ilkSecim();
    // The table's theme names are plain ASCII literals, so Latin-1 decoding is enough.
    const QString ad = QString::fromLatin1(i.tema);
    if (QIcon::hasThemeIcon(ad))
        return QIcon::fromTheme(ad);
    return QApplication::style()->standardIcon(i.yedek);
}

} // namespace

// Only the two Breeze names are tried. When the chosen one is not found, setThemeName is not
// called and the previously set theme name stays in effect.
void TemaSec(bool koyu)
{
    const QString ad = koyu ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
    if (breezeKurulu(ad))
        QIcon::setThemeName(ad);
}

// An unknown name returns a null QIcon without calling ikon(), so ilkSecim does not run for it.
QIcon EylemIkonu(const QString &actionName)
{
    const auto it = eylemIkonlari().constFind(actionName);
    return it == eylemIkonlari().cend() ? QIcon() : ikon(*it);
}

// Unlike EylemIkonu, there is no style fallback here: a name the theme lacks yields whatever
// QIcon::fromTheme returns for it.
QIcon Ikon(const QString &themeName)
{
    ilkSecim();
    return QIcon::fromTheme(themeName);
}

} // namespace simge
