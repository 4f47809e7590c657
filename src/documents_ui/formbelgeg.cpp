/*
 * Document list screen over the same document query as the record form. New documents come from a
 * scanned page (Tara) or from files dropped on the grid (eventFilter, deferred to DosyalariAl).
 * Both funnel through yeniBelge, which opens a new row in a TFormBelgeF, lets a callback fill it
 * while hidden, and shows it modally. The list is refreshed only after an accepted save. Goruntule
 * reads the current row's content, refuses executable types, writes a temporary copy with the
 * right extension and hands it to the desktop's opener.
 */
#include "formbelgeg.h"
#include "documents/belgedosyasi.h"
#include "documents/belgesorgulari.h"
#include "documents/fileassociationdetails.h"
#include "documents/gecicikopya.h"
#include "documents/resimsaklama.h"
#include "formbelgef.h"
#include "formscanwiaf.h"
#include "masaustuacici.h"

#include "core/verror.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>

namespace {

// The catalog's types as the items of the "Dosya Türü" column: description and icon per extension.
QList<TLookUpItem> dosyaTurleri()
{
    const TFileAssociationDetails &c = TFileAssociationDetails::Instance();
    QList<TLookUpItem> items;
    items.reserve(c.Extensions.size());
    // Extensions, Descriptions and Icons are read at the same index, giving one lookup item per
    // extension.
    for (int i = 0; i < c.Extensions.size(); ++i)
        items.append({c.Extensions[i], c.Descriptions[i], c.Icons[i]});
    return items;
}

} // namespace

TFormBelgeG::TFormBelgeG(QWidget *parent) : TFormQueryG_V11(parent)
{
    setWindowTitle(QStringLiteral("Belgeler"));
    QueryEsitle(*DM->Belge);
    ListeTanimla(BelgeListesiTanimi());
    // yeniBelge's static_cast to TFormBelgeF relies on the record forms coming from this factory.
    FormFClass = [](QWidget *p) { return new TFormBelgeF(p); };
    // The first column looks DOSYA_UZANTISI up among the catalog items, showing the type's
    // description and icon instead of the raw extension.
    Grid->SetColumns({TGridColumn::LookUp(QStringLiteral("DOSYA_UZANTISI"), QStringLiteral("Dosya Türü"), dosyaTurleri(), 200),
                      TGridColumn::Text(QStringLiteral("KOD"), QStringLiteral("Kod"), 90),
                      TGridColumn::Text(QStringLiteral("DOSYA_ADI"), QStringLiteral("Dosya Adı"), 200),
                      TGridColumn::Text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200),
                      TGridColumn::Text(QStringLiteral("ANAHTAR_KELIMELER"), QStringLiteral("Anahtar Kelimeler"), 150).Hidden(),
                      TGridColumn::Text(QStringLiteral("OZEL_KOD1"), QStringLiteral("Özel Kod 1"), 80),
                      TGridColumn::Text(QStringLiteral("OZEL_KOD2"), QStringLiteral("Özel Kod 2"), 80),
                      TGridColumn::Number(QStringLiteral("BELGE_BUYUKLUGU_KB"), QStringLiteral("Belg.Büy. (KB)"), 0, 90),
                      TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Kayıt No")).Hidden(),
                      TGridColumn::Integer(QStringLiteral("KAYIT_DURUM"), QStringLiteral("Kayıt Durumu")).Hidden(),
                      TGridColumn::Integer(QStringLiteral("KAYIT_APERSONEL_REF"), QStringLiteral("Kaydeden")).Hidden(),
                      TGridColumn::Integer(QStringLiteral("KAYIT_UPERSONEL_REF"), QStringLiteral("Güncelleyen")).Hidden(),
                      TGridColumn::Text(QStringLiteral("EKLEYEN_ID"), QStringLiteral("Kaydeden ID."), 90),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_ATRH"), QStringLiteral("Kayıt Trh.")),
                      TGridColumn::Text(QStringLiteral("GUNCELLEYEN_ID"), QStringLiteral("Son Güncelleyen"), 90),
                      TGridColumn::DateTime(QStringLiteral("KAYIT_UTRH"), QStringLiteral("Güncel.Trh."))});
    // The footer counts the rows by their DOSYA_ADI values.
    Grid->AddFooterSummary(QStringLiteral("DOSYA_ADI"), TSummaryKind::Count, QStringLiteral(",0 Kayıt"));

    ActionGoruntule = AddAction("ActionGoruntule", QStringLiteral("Görüntüle"), QStringLiteral("Belgeyi açar"));
    ActionTara = AddAction("ActionTara", QStringLiteral("Tara"), QStringLiteral("Tarayıcıdan yeni bir belge getirir"));
    connect(ActionGoruntule, &QAction::triggered, this, &TFormBelgeG::Goruntule);
    connect(ActionTara, &QAction::triggered, this, &TFormBelgeG::Tara);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionGoruntule);
    ToolBar->addAction(ActionTara);

    Grid->setAcceptDrops(true);
    // Drops on the grid reach this form through eventFilter, not through the grid's own handlers.
    Grid->installEventFilter(this);
    OlusturmaTamamla();
}

void TFormBelgeG::Goruntule()
{
    // Nothing is read when there is no current data row.
    if (!checkDataRow())
        return;
    try {
        const std::optional<TBelgeIcerigi> belge = BelgeIcerigiOku(*DM, CurrentKey());
        // The row may have been deleted since the list was read.
        if (!belge) {
            mesaj::Hata(this, QStringLiteral("Belge kaydı bulunamadı!"));
            return;
        }
        const QString uzanti = GoruntulemeUzantisi(belge->DosyaAdi, belge->Uzanti);
        // Executable types are refused before any temporary file is written.
        if (CalistirilabilirTur(uzanti)) {
            mesaj::Hata(this, QStringLiteral("Bu belge bir program ya da komut dosyası (%1); güvenlik nedeniyle açılmaz.")
                                  .arg(belge->DosyaAdi));
            return;
        }
        // The copy carries the extension so the desktop chooses the program by type;
        // GeciciKopyaYaz throws VemoError on failure, which the catch below reports.
        const QString path = GeciciKopyaYaz(belge->Icerik, uzanti);
        // MasaustuAcici reports false when no program could be started for the file.
        if (!MasaustuAcici()(QUrl::fromLocalFile(path)))
            mesaj::Hata(this, QStringLiteral("Belgeyi açacak bir program bulunamadı!\n\n%1").arg(belge->DosyaAdi));
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

void TFormBelgeG::yeniBelge(const std::function<bool(TFormBelgeF &)> &hazirla)
{
    auto *f = static_cast<TFormBelgeF *>(CheckFormF());
    // If opening the new row fails or the callback returns false, no form is shown.
    if (!f->YeniKayitAc() || !hazirla(*f))
        return;
    // A failed open or a cancelled dialog leaves the list as it was.
    if (f->OpenFailed() || ModalGosterici()(*f) != QDialog::Accepted)
        return;
    // Only an accepted save reaches here; the list is reopened with the key of the row just saved.
    KapatAc(true, f->SonKayitRef);
}

void TFormBelgeG::Tara()
{
    const std::optional<QImage> image = TFormScanWiaF::ResimAl(this);
    // nullopt means the scan dialog was cancelled and stays silent; a null image means the device
    // returned nothing and is reported.
    if (!image)
        return;
    if (image->isNull()) {
        mesaj::Bilgi(this, QStringLiteral("Taranmış bir resim yok!"));
        return;
    }
    try {
        // The page is encoded before any form opens, so an encoding failure shows an error and no
        // new row is started.
        const QByteArray jpeg =
            StoreJpegImageToBlobField(TResim::FromBitmap(*image), TaranmisBelgeKutusu, TaranmisBelgeKutusu).toByteArray();
        // Named from the local time to the second, with a .jpg extension that TaranmisSayfaYukle
        // turns into the row's type.
        const QString ad = QStringLiteral("Tarama_%1.jpg").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
        // Capturing jpeg and ad by reference holds because yeniBelge runs the callback before it
        // returns.
        yeniBelge([&](TFormBelgeF &f) {
            f.TaranmisSayfaYukle(jpeg, ad);
            return true;
        });
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
    }
}

void TFormBelgeG::DosyalariAl(const QStringList &paths)
{
    // With eleven paths the whole drop is refused and none is loaded; the message text repeats the
    // limit of 10.
    if (paths.size() > EnFazlaBirakilan) {
        mesaj::Hata(this, QStringLiteral("Bir seferde en fazla 10 dosya sürükleyebilirsiniz!"));
        return;
    }
    // Each file gets its own modal form in turn; a failure on one file does not stop the rest.
    for (const QString &path : paths) {
        try {
            yeniBelge([&](TFormBelgeF &f) {
                // A file that cannot be loaded is reported here, and returning false skips its
                // form. The outer catch covers VemoError from yeniBelge itself.
                try {
                    f.DosyaYukle(path);
                    return true;
                } catch (const VemoError &e) {
                    mesaj::Hata(this, e.message());
                    return false;
                }
            });
        } catch (const VemoError &e) {
            mesaj::Hata(this, e.message());
        }
    }
}

bool TFormBelgeG::eventFilter(QObject *obj, QEvent *e)
{
    // Both DragEnter and DragMove must be accepted for the drop to arrive; drags without URLs go
    // on to the base filter.
    if (obj == Grid && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
        auto *d = static_cast<QDragMoveEvent *>(e);
        if (d->mimeData()->hasUrls()) {
            d->acceptProposedAction();
            return true;
        }
    }
    if (obj == Grid && e->type() == QEvent::Drop) {
        auto *d = static_cast<QDropEvent *>(e);
        QStringList paths;
        // Non-local URLs are dropped silently; if none are local, DosyalariAl runs over an empty
        // list and does nothing.
        for (const QUrl &u : d->mimeData()->urls())
            if (u.isLocalFile())
                paths << u.toLocalFile();
        // Acknowledged before the record forms open, so that the desktop does not wait on them.
        d->acceptProposedAction();
        // The path list is copied into the lambda because the drop event no longer exists when the
        // timer fires.
        QTimer::singleShot(0, this, [this, paths] { DosyalariAl(paths); });
        return true;
    }
    return TFormQueryG_V11::eventFilter(obj, e);
}
