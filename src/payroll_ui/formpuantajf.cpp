/*
 * Edits the timesheet record of one person (SicilRef) in one period (DonemRef) and keeps its
 * calculated amounts up to date while the user types. The constructor lays out number boxes that
 * kutu registers in m_kutular under their field names. PuantajAc loads the period and the record
 * through the service, moves QueryF to the stored row and shows both. Each edit goes into
 * m_acilis.Kayit, is recalculated with m_acilis.Hesap and shown again by goster, with
 * m_gosteriliyor keeping those writes from counting as edits. Saving writes the record into
 * QueryF, and KayitGec saves before it moves along the list grid.
 */
#include "formpuantajf.h"
#include "formpuantajr.h"
#include "payroll/sicilsecenekleri.h"

#include "payroll/nethesapla.h"
#include "payroll/sicilbaslik.h"

#include "core/verror.h"
#include "data/applogger.h"
#include "data/currentparam.h"
#include "data/dm.h"
#include "forms/datagrid.h"
#include "forms/gorunum.h"
#include "forms/gridmodel.h"
#include "forms/mesaj.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Missing-day reasons as the SGK numbers them; the text is stored. Codes 02 and 14 are not offered.
const char *const kEksikGunNedenleri[] = {
    "01- İstirahat", "03- Disiplin cezası", "04- Gözaltına alınma", "05- Tutukluluk", "06- Kısmi istihdam",
    "07- Puantaj kayıtları", "08- Grev", "09- Lokavt", "10- Genel hayatı etkileyen olaylar", "11- Doğal afet",
    "12- Birden fazla", "13- Diğer Nedenler", "15- Devamsızlık", "16- Fesih tarihinde çalışmamış",
    "17- Ev hizmetlerinde 30 günden az çalışma", "18- Kısa çalışma ödeneği", "19- Ücretsiz Doğum İzni",
    "20- Ücretsiz Yol İzni", "21- Diğer Ücretsiz İzin", "22- 5434 SK ek 76, GM 192", "23- Yarım Çalışma Ödeneği",
    "24- Yarım Çalışma Ödeneği ve Diğer Nedenler", "25- Diğer belge/kanun türlerinden gün tamamlama",
    "26- Kısmi istihdama izin verilen yabancı uyruklu sigortalı", "27- Kısa Çalışma Ödeneği ve Diğer Nedenler",
    "28- Pandemi Ücretsiz İzin (4857 GEÇ.10.MD)", "29- Pandemi Ücretsiz İzin ve Diğer Nedenler"};

const QString kAgi = QStringLiteral("AGI_TUTAR");
const QString kIssIsveren = QStringLiteral("SSK_ISS_ISVEREN");

// Builds numbered field names, for example n("KZ_CARPAN", 3) gives "KZ_CARPAN3".
QString n(const char *base, int i) { return QLatin1String(base) + QString::number(i); }

// A display-only box: it cannot be typed into or tabbed to and has the read-only background; a
// width of zero or less keeps the default minimum width.
QLineEdit *saltOkunur(QWidget *parent, const char *name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    gorunum::ZeminAyarla(e, gorunum::Zemin::SaltOkunur);
    if (width > 0)
        e->setMinimumWidth(width);
    return e;
}

// Bold label used for the column headings of the earnings and deduction grids and for their total
// rows.
QLabel *baslik(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The next data row above or below the current one in the order the grid shows, opening group rows
// on the way; -1 at either end.
int komsuSatir(TDataGrid &grid, int yon)
{
    QTreeView *view = grid.View();
    TGridModel *model = grid.Model();
    QModelIndex idx = view->currentIndex();
    if (!idx.isValid())
        return -1;
    // indexBelow and indexAbove step only through visible rows, so a collapsed group row is opened
    // first. Going down, moving onto the opened group makes the next step land on its first row.
    // Group rows that are already open are stepped over.
    for (;;) {
        const QModelIndex next = yon > 0 ? view->indexBelow(idx) : view->indexAbove(idx);
        if (!next.isValid())
            return -1;
        if (model->IsGroupRow(next)) {
            if (!view->isExpanded(next)) {
                view->expand(next);
                if (yon < 0)
                    continue; // its last row now lies just above `idx`
            }
            idx = next;
            continue;
        }
        // The model row is mapped to the list query's row, which KayitGec then reads and selects.
        return model->SourceRow(next);
    }
}

} // namespace

// A function-local static holds the default prompt, returned by reference so another asker can be
// assigned; NetHesapla calls whatever is stored. The dialog accepts 0 to 1e12 with two decimals,
// and Cancel gives nullopt.
std::function<std::optional<double>(QWidget *)> &TFormPuantajF::NetDegerSorucu()
{
    static std::function<std::optional<double>(QWidget *)> f = [](QWidget *parent) -> std::optional<double> {
        bool ok = false;
        const double v = QInputDialog::getDouble(parent, QStringLiteral("Günlük Net Kazanç"),
                                                 QStringLiteral("Günlük Net Kazanç"), 0, 0, 1e12, 2, &ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    return f;
}

TFormPuantajF::TFormPuantajF(QWidget *parent) : TFormQueryF(parent)
{
    setWindowTitle(TPuantajServisi::Baslik);
    QueryEsitle(*DM->Puantaj);
    DenetimKipi = TDenetimKipi::SonDegisiklik;
    // The earnings definitions are taken once, with the screen, that is when the period list opens.
    m_servis = std::make_unique<TPuantajServisi>(*DM);
    buildUi();
}

TFormPuantajF::~TFormPuantajF() = default;

// m_servis is set in the constructor, so this dereference holds for the whole life of the form.
TPuantajServisi &TFormPuantajF::servis()
{
    return *m_servis;
}

// ---------------------------------------------------------------- layout

// A typed value never has more decimals than the box shows, so the record holds what the user sees.
static void ondalikSiniri(TNumberEdit *e)
{
    // The dot is a grouping separator and the comma starts the fraction. With 2 decimals the
    // pattern is -?[0-9.]*(,[0-9]{0,2})?, so "1.234,56" is accepted and a third decimal digit is
    // refused. With 0 decimals no comma can be typed at all.
    const QString kesir = e->Decimals() > 0 ? QStringLiteral("(,[0-9]{0,%1})?").arg(e->Decimals()) : QString();
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*") + kesir), e));
}

// Every box is registered in m_kutular so goster, Oku and Alan can find it by field. Input boxes
// are bound to the record fields and recalculate on textEdited, which fires only on the user's
// typing, not on goster's own writes. Output boxes are read-only but can still take focus by a
// click.
TNumberEdit *TFormPuantajF::kutu(const QString &alan, int decimals, bool girdi)
{
    auto *e = new TNumberEdit(decimals, GroupBox1);
    ondalikSiniri(e);
    e->setObjectName(QStringLiteral("Edit") + alan);
    // Boxes with more than two decimals, that is the multipliers and coefficients, get a little
    // more width.
    e->setMinimumWidth(decimals > 2 ? 96 : 90);
    m_kutular.Ekle(alan, e);
    if (girdi) {
        Fields.Bind(e, alan);
        connect(e, &QLineEdit::textEdited, this, [this, e] { girdiDegisti(e); });
    } else {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        gorunum::ZeminAyarla(e, gorunum::Zemin::SaltOkunur);
    }
    return e;
}

void TFormPuantajF::buildUi()
{
    ActionTekrarHesapla = new QAction(QStringLiteral("Tekrar Hesapla"), this);
    ActionTekrarHesapla->setObjectName(QStringLiteral("ActionTekrarHesapla"));
    ActionTekrarHesapla->setToolTip(QStringLiteral("Varsayılanları yeniden uygula ve hesapla"));
    ActionFoy = new QAction(QStringLiteral("Föy"), this);
    ActionFoy->setObjectName(QStringLiteral("ActionFoy"));
    ActionFoy->setToolTip(QStringLiteral("Maaş föyü göster"));
    ActionNetHesapla = new QAction(QStringLiteral("Net Hesapla"), this);
    ActionNetHesapla->setObjectName(QStringLiteral("ActionNetHesapla"));
    for (QAction *a : {ActionTekrarHesapla, ActionFoy, ActionNetHesapla})
        addAction(a);
    connect(ActionTekrarHesapla, &QAction::triggered, this, &TFormPuantajF::TekrarHesapla);
    connect(ActionFoy, &QAction::triggered, this, &TFormPuantajF::Foy);
    connect(ActionNetHesapla, &QAction::triggered, this, [this] {
        // The context menu sets "alan" to the field of the box it was opened on. Otherwise the
        // focused box's field is used, and when that is no registered box the net pay is the
        // target.
        QString alan = ActionNetHesapla->property("alan").toString();
        if (alan.isEmpty())
            alan = m_kutular.Alan(focusWidget());
        NetHesapla(alan.isEmpty() ? QStringLiteral("NET_ODEME") : alan);
    });

    auto *icerik = new QWidget(GroupBox1);
    auto *dikey = new QVBoxLayout(icerik);
    dikey->setContentsMargins(0, 0, 0, 0);

    auto *ust = new QHBoxLayout;
    auto dugme = [this, ust](const char *name, QAction *a) {
        // AddButton ties each button to its action. The buttons take no focus, so pressing one
        // leaves the focused box, and the field the Net Hesapla action falls back to, unchanged.
        QPushButton *b = AddButton(name, a);
        b->setFocusPolicy(Qt::NoFocus);
        ust->addWidget(b);
    };
    dugme("ButtonOncekiKayit", ActionOncekiKayit);
    dugme("ButtonSonrakiKayit", ActionSonrakiKayit);
    ust->addSpacing(12);
    dugme("ButtonTekrarHesapla", ActionTekrarHesapla);
    dugme("ButtonFoy", ActionFoy);
    ust->addStretch(1);
    // The calculation error label stays hidden until hesapHatasiGoster gives it text.
    m_hesapHatasi = new QLabel(icerik);
    m_hesapHatasi->setObjectName(QStringLiteral("LabelHesapHatasi"));
    QFont kalin = m_hesapHatasi->font();
    kalin.setBold(true);
    m_hesapHatasi->setFont(kalin);
    gorunum::HataMetniAyarla(m_hesapHatasi);
    m_hesapHatasi->setVisible(false);
    ust->addWidget(m_hesapHatasi);
    dikey->addLayout(ust);
    dikey->addWidget(donemSicilBlogu());

    auto *yatay = new QHBoxLayout;
    yatay->addWidget(kazancBlogu(), 0, Qt::AlignTop);
    auto *orta = new QVBoxLayout;
    orta->addWidget(kesintiBlogu());
    orta->addWidget(eksikGunBlogu());
    orta->addStretch(1);
    yatay->addLayout(orta);
    auto *sag = new QVBoxLayout;
    sag->addWidget(sonucBlogu());
    sag->addWidget(isverenBlogu());
    sag->addStretch(1);
    yatay->addLayout(sag);
    dikey->addLayout(yatay, 1);
    FormLayout->addRow(icerik);

    // Net search from the boxes of earnings 3 to 15 and from the net pay.
    QList<TNumberEdit *> netKutulari{m_kutular.Kutu(QStringLiteral("NET_ODEME"))};
    // Earnings 3 to 15 have three boxes each, so 39 boxes plus the net pay box get the Net Hesapla
    // context menu. Earnings 1 and 2 do not.
    for (int i = 3; i <= 15; ++i)
        for (const char *base : {"KZ_CARPAN", "KZ_KATSAYI", "KZ_TOPLAM"})
            netKutulari << m_kutular.Kutu(n(base, i));
    for (TNumberEdit *e : netKutulari) {
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint &p) { netHesaplaMenusu(e, p); });
    }
    // kutu made these two boxes outputs, so they need their own textEdited link to be typed into
    // in manual mode. The event filter catches the Ctrl + double click that switches the mode.
    // They start in the computed look until PuantajAc applies the record's modes.
    for (const QString &alan : {kAgi, kIssIsveren}) {
        TNumberEdit *e = m_kutular.Kutu(alan);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this, e] { girdiDegisti(e); });
        elleKutuGorunumu(e, false);
    }
    resize(1180, 640);
}

QWidget *TFormPuantajF::donemSicilBlogu()
{
    auto *g = new QGroupBox(QStringLiteral("Dönem ve Sicil"), GroupBox1);
    auto *l = new QGridLayout(g);
    l->setVerticalSpacing(3);
    m_donemKod = saltOkunur(g, "EditDONEM_KOD", 90);
    m_donemYil = saltOkunur(g, "EditDONEM_YIL", 50);
    m_donemYil->setMaximumWidth(60);
    m_donemAy = saltOkunur(g, "EditDONEM_AY", 40);
    m_donemAy->setMaximumWidth(40);
    m_donemAciklama = saltOkunur(g, "EditDONEM_ACIKLAMA", 160);
    m_tcKimlik = saltOkunur(g, "EditTC_KIMLIK", 110);
    m_iseGiris = saltOkunur(g, "EditISE_GIRIS_TARIHI", 90);
    m_adi = saltOkunur(g, "EditADI", 120);
    m_soyadi = saltOkunur(g, "EditSOYADI", 120);
    m_agiCocuk = saltOkunur(g, "EditAGI_COCUK_SAYISI", 40);
    m_agiCocuk->setMaximumWidth(50);
    m_isyeri = new TChoiceBox(g);
    m_isyeri->setObjectName(QStringLiteral("ComboISYERI_REF"));
    m_isyeri->setEnabled(false);
    m_medeniDurum = new TChoiceBox(g);
    m_medeniDurum->setObjectName(QStringLiteral("ComboMEDENI_DURUM"));
    m_medeniDurum->setEnabled(false);
    // Unselected maps to a null value; the other entries store the numbers given here.
    m_medeniDurum->SetItems({{QStringLiteral("<Seçilmemiş>"), QVariant()},
                             {QStringLiteral("Bekar"), 1},
                             {QStringLiteral("Evli"), 3}});
    // Each caption takes one grid column and its widget the next one, spanning span columns. That
    // makes Açıklama run across columns 7 to 9, which are the columns that stretch.
    auto put = [l, g](int row, int col, const char *caption, QWidget *w, int span = 1) {
        l->addWidget(new QLabel(QString::fromUtf8(caption), g), row, col);
        l->addWidget(w, row, col + 1, 1, span);
    };
    put(0, 0, "Dönem Kodu", m_donemKod);
    put(0, 2, "Yıl", m_donemYil);
    put(0, 4, "Ay", m_donemAy);
    put(0, 6, "Açıklama", m_donemAciklama, 3);
    put(1, 0, "TC Kimlik", m_tcKimlik);
    put(1, 2, "İşe Giriş Trh.", m_iseGiris);
    put(1, 4, "Adı", m_adi);
    put(1, 6, "Soyadı", m_soyadi);
    put(2, 0, "İşyeri", m_isyeri, 3);
    put(2, 4, "Medeni Durum", m_medeniDurum);
    put(2, 6, "AGİ Çocuk Sayısı", m_agiCocuk);
    l->setColumnStretch(7, 1);
    l->setColumnStretch(9, 1);
    return g;
}

QWidget *TFormPuantajF::kazancBlogu()
{
    auto *g = new QGroupBox(QStringLiteral("Kazançlar"), GroupBox1);
    g->setObjectName(QStringLiteral("GroupKazanclar"));
    auto *l = new QGridLayout(g);
    l->setVerticalSpacing(2);
    l->setHorizontalSpacing(4);
    l->addWidget(baslik(QStringLiteral("Kazanç"), g), 0, 0);
    l->addWidget(baslik(QStringLiteral("Çarpan"), g), 0, 1, Qt::AlignHCenter);
    l->addWidget(baslik(QStringLiteral("Katsayı"), g), 0, 2, Qt::AlignHCenter);
    l->addWidget(baslik(QStringLiteral("Tutar"), g), 0, 3, Qt::AlignHCenter);
    // Row i holds earning i. Its name comes from CurrentParam when the screen is built. The
    // multiplier takes 5 decimals, the coefficient 4, and the read-only total 2.
    for (int i = 1; i <= 15; ++i) {
        m_kazancAdlari[i] = new QLabel(CurrentParam.Kazanc(i).Adi, g);
        m_kazancAdlari[i]->setObjectName(n("LabelKZ_ADI", i));
        m_kazancAdlari[i]->setMinimumWidth(110);
        l->addWidget(m_kazancAdlari[i], i, 0);
        l->addWidget(kutu(n("KZ_CARPAN", i), 5, true), i, 1);
        l->addWidget(kutu(n("KZ_KATSAYI", i), 4, true), i, 2);
        l->addWidget(kutu(n("KZ_TOPLAM", i), 2, false), i, 3);
    }
    l->addWidget(baslik(QStringLiteral("Kazanç Toplam"), g), 16, 0, 1, 3, Qt::AlignRight);
    l->addWidget(kutu(QStringLiteral("KZ_TOPLAM"), 2, false), 16, 3);
    return g;
}

QWidget *TFormPuantajF::kesintiBlogu()
{
    auto *g = new QGroupBox(QStringLiteral("Kesintiler"), GroupBox1);
    g->setObjectName(QStringLiteral("GroupKesintiler"));
    auto *l = new QGridLayout(g);
    l->setVerticalSpacing(2);
    l->setHorizontalSpacing(4);
    l->addWidget(baslik(QStringLiteral("Kesinti"), g), 0, 0);
    l->addWidget(baslik(QStringLiteral("Çarpan"), g), 0, 1, Qt::AlignHCenter);
    l->addWidget(baslik(QStringLiteral("Katsayı"), g), 0, 2, Qt::AlignHCenter);
    l->addWidget(baslik(QStringLiteral("Tutar"), g), 0, 3, Qt::AlignHCenter);
    // Same layout as the earnings for deductions 1 to 5, with their totals in row 6.
    for (int j = 1; j <= 5; ++j) {
        m_kesintiAdlari[j] = new QLabel(CurrentParam.Kesinti(j).Adi, g);
        m_kesintiAdlari[j]->setObjectName(n("LabelKS_ADI", j));
        m_kesintiAdlari[j]->setMinimumWidth(90);
        l->addWidget(m_kesintiAdlari[j], j, 0);
        l->addWidget(kutu(n("KS_CARPAN", j), 5, true), j, 1);
        l->addWidget(kutu(n("KS_KATSAYI", j), 4, true), j, 2);
        l->addWidget(kutu(n("KS_TOPLAM", j), 2, false), j, 3);
    }
    l->addWidget(baslik(QStringLiteral("Ks Toplam"), g), 6, 0, 1, 3, Qt::AlignRight);
    l->addWidget(kutu(QStringLiteral("KS_TOPLAM"), 2, false), 6, 3);
    return g;
}

QWidget *TFormPuantajF::sonucBlogu()
{
    auto *g = new QGroupBox(QStringLiteral("Yasal Kesintiler ve Net"), GroupBox1);
    auto *l = new QFormLayout(g);
    l->setVerticalSpacing(2);
    const std::pair<const char *, const char *> satirlar[] = {
        {"SSK Matrahı", "SSK_MATRAH"},   {"SSK İşçi Primi", "SSK_ISCI"},     {"İşsizlik Primi", "SSK_ISS_ISCI"},
        {"Damga V.Tut.", "DV_TUTAR"},    {"V. Matrahı", "V_MATRAH"},         {"V. İnd. Matrahı", "V_MATRAH_IND_TUTAR"},
        {"V. İndirimi", "V_IND_TUTAR"},  {"Engelli İndirimi", "V_ENG_IND_TUTAR"}, {"V. Tutarı", "V_TUTAR"},
        {"AGİ Tutarı (+)", "AGI_TUTAR"}, {"Net Ödeme", "NET_ODEME"}};
    // Every amount here is a read-only output. AGI_TUTAR is made editable only through the manual
    // mode set up in buildUi.
    for (const auto &[caption, field] : satirlar)
        l->addRow(QString::fromUtf8(caption), kutu(QString::fromLatin1(field), 2, false));
    QFont bold = font();
    bold.setBold(true);
    m_kutular.Kutu(QStringLiteral("NET_ODEME"))->setFont(bold);
    return g;
}

QWidget *TFormPuantajF::isverenBlogu()
{
    auto *g = new QGroupBox(QStringLiteral("İşveren"), GroupBox1);
    auto *l = new QFormLayout(g);
    l->setVerticalSpacing(2);
    const std::pair<const char *, const char *> satirlar[] = {{"SSK İşv. Primi", "SSK_ISVEREN"},
                                                              {"İşsizlik İşv. Primi", "SSK_ISS_ISVEREN"},
                                                              {"KVSK Primi", "SSK_KVSK_TUTAR"},
                                                              {"İşveren Maliyeti", "ISV_MALIYET"}};
    for (const auto &[caption, field] : satirlar)
        l->addRow(QString::fromUtf8(caption), kutu(QString::fromLatin1(field), 2, false));
    return g;
}

QWidget *TFormPuantajF::eksikGunBlogu()
{
    auto *g = new QGroupBox(QStringLiteral("Eksik Gün"), GroupBox1);
    auto *l = new QFormLayout(g);
    l->setVerticalSpacing(2);
    // The missing-day count is a whole-number input, so it recalculates like the other input
    // boxes.
    TNumberEdit *sayi = kutu(QStringLiteral("EKSIK_GUN_SAYISI"), 0, true);
    sayi->setMaximumWidth(60);
    l->addRow(QStringLiteral("Eksik Gün Sayısı"), sayi);
    m_eksikGunNedeni = new TChoiceBox(g);
    m_eksikGunNedeni->setObjectName(QStringLiteral("ComboEKSIK_GUN_NEDENI"));
    // The first, empty item has a null value, so "no reason" is stored as null. Each reason stores
    // its full text as its value.
    QList<TListeOgesi> items{{QString(), QVariant()}};
    for (const char *t : kEksikGunNedenleri)
        items.append({QString::fromUtf8(t), QString::fromUtf8(t)});
    m_eksikGunNedeni->SetItems(items);
    m_eksikGunNedeni->setMinimumWidth(200);
    m_eksikGunNedeni->setMaximumWidth(320);
    Fields.Bind(m_eksikGunNedeni, QStringLiteral("EKSIK_GUN_NEDENI"));
    // The combo is no TNumberEdit, so it copies its value into the record itself. It does nothing
    // while goster sets it, while the row is not being edited, or when the value matches the
    // record, so a programmatic set never marks the record changed. A new reason triggers no
    // recalculation.
    connect(m_eksikGunNedeni, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant v = m_eksikGunNedeni->Value();
        if (m_gosteriliyor || !duzenleniyor() || v.toString() == m_acilis.Kayit.EKSIK_GUN_NEDENI.toString())
            return;
        m_acilis.Kayit.EKSIK_GUN_NEDENI = v;
        m_degisti = true;
    });
    l->addRow(QStringLiteral("Eksik Gün Nedeni"), m_eksikGunNedeni);
    return g;
}

// ---------------------------------------------------------------- opening

bool TFormPuantajF::duzenleniyor() const
{
    return QueryF->State() == TDataSetState::Edit || QueryF->State() == TDataSetState::Insert;
}

bool TFormPuantajF::PuantajAc(bool sadeceGoster)
{
    // The service gets the list's current allowance mode before opening, so a new record is
    // computed in that mode.
    servis().AgiElle = m_agiElle;
    try {
        m_donem = servis().DonemYukle(DonemRef);
        m_acilis = servis().Ac(DonemRef, SicilRef);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    // The key condition moves QueryF to the row of this period and this person.
    const QString kosul = AnahtarKosulu(DonemRef, QStringLiteral("DONEM_REF")) + QStringLiteral(" AND ")
                          + AnahtarKosulu(SicilRef, QStringLiteral("SICIL_REF"));
    if (!KayitDegistir(kosul, true))
        return false;
    // Another workstation may have stored the record in between: what is stored wins.
    if (QueryF->State() == TDataSetState::Edit && m_acilis.Yeni) {
        m_acilis.Kayit = PuantajOku(*QueryF);
        m_acilis.Yeni = false;
        m_acilis.Hesap.AgiElle = (m_acilis.Kayit.ELLE_GIRILEN & TPuantaj::ElleAgi) != 0;
    }
    // A stored record shows the modes it was stored with, a new one those chosen on this list.
    m_issElle = m_acilis.Yeni ? m_issIsverenElle : (m_acilis.Kayit.ELLE_GIRILEN & TPuantaj::ElleIssIsveren) != 0;
    // Snapshot of the manual-mode flags as opened, kept next to the flags that later edits change
    // in the record.
    m_acilisElle = m_acilis.Kayit.ELLE_GIRILEN;
    if (sadeceGoster) {
        // Cancelling the edit makes duzenleniyor false. The recalculation and pay-slip actions
        // below are then disabled, and typed input is ignored.
        QueryF->Cancel();
        Fields.SetReadOnly(true);
    }
    m_degisti = false;
    bilgileriGoster();
    goster();
    // A calculation error stays in the label. Any warning, including that error, is also shown
    // once in a message box below.
    hesapHatasiGoster(m_acilis.HesapHatasi ? m_acilis.Uyari : QString());
    elleKutuGorunumu(m_kutular.Kutu(kAgi), m_acilis.Hesap.AgiElle);
    elleKutuGorunumu(m_kutular.Kutu(kIssIsveren), m_issElle);
    ActionTekrarHesapla->setEnabled(duzenleniyor());
    ActionFoy->setEnabled(duzenleniyor());
    if (!m_acilis.Uyari.isEmpty())
        mesaj::Hata(this, m_acilis.Uyari);
    return true;
}

void TFormPuantajF::bilgileriGoster()
{
    m_donemKod->setText(m_donem.KOD);
    m_donemYil->setText(QString::number(m_donem.Bilgi.YIL));
    m_donemAy->setText(QString::number(m_donem.Bilgi.AY));
    m_donemAciklama->setText(m_donem.ACIKLAMA);
    // The person's header is read again at each opening, so name, identity number and workplace
    // follow changes made elsewhere.
    const TSicilBaslik sicil = TSicilBaslik::Oku(*DM, SicilRef);
    m_tcKimlik->setText(sicil.TC_KIMLIK.toString());
    const QVariant giris = sicil.ISE_GIRIS_TARIHI;
    // A null start date shows an empty box; any other is shown as dd.MM.yyyy.
    m_iseGiris->setText(giris.isNull() ? QString() : giris.toDateTime().toString(QStringLiteral("dd.MM.yyyy")));
    m_adi->setText(sicil.ADI.toString());
    m_soyadi->setText(sicil.SOYADI.toString());
    m_isyeri->SetItems(sicilsecenekleri::Isyerleri(*DM)); // workplaces added since the screen was made
    m_isyeri->SetValue(sicil.ISYERI_REF);
    m_medeniDurum->SetValue(sicil.MEDENI_DURUM);
    m_agiCocuk->setText(sicil.AGI_COCUK_SAYISI.toString());
}

void TFormPuantajF::goster(const QWidget *haric)
{
    // While this flag is set the combo handler ignores its change signals. The box passed as
    // haric, the one being typed into, is not rewritten, so the user's partial text and cursor
    // stay put.
    m_gosteriliyor = true;
    m_kutular.Goster(m_acilis.Kayit, haric);
    if (m_eksikGunNedeni != haric)
        m_eksikGunNedeni->SetValue(m_acilis.Kayit.EKSIK_GUN_NEDENI);
    m_gosteriliyor = false;
}

void TFormPuantajF::hesapHatasiGoster(const QString &mesajText)
{
    m_hesapHatasi->setText(mesajText);
    // An empty message hides the label again.
    m_hesapHatasi->setVisible(!mesajText.isEmpty());
}

// ---------------------------------------------------------------- recalculation

void TFormPuantajF::girdiDegisti(TNumberEdit *kutu)
{
    if (m_gosteriliyor || !duzenleniyor())
        return;
    // Oku copies the box into its field of m_acilis.Kayit.
    if (!m_kutular.Oku(kutu, m_acilis.Kayit))
        return; // not a number yet: the record keeps the last valid value
    m_degisti = true;
    const QString alan = m_kutular.Alan(kutu);
    // The typed employer unemployment share is marked as manual and left alone: no recalculation
    // runs, so the value is not replaced at once.
    if (alan == kIssIsveren) { // a typed employer share stays until the next recalculation
        m_acilis.Kayit.ELLE_GIRILEN |= TPuantaj::ElleIssIsveren;
        return;
    }
    const TPuantajKolon *k = PuantajKolonBul(alan);
    // Only fields the column table marks as calculation inputs recalculate. The allowance does so
    // only in manual mode, and the box being typed into is left as it is.
    if (k && k->HesapGirdisi && (alan != kAgi || AgiElle()))
        hesapla(kutu);
}

void TFormPuantajF::hesaplandi()
{
    // Called after each successful calculation: the plain recalculation, TekrarHesapla, and a net
    // search that found a value.
    m_acilis.Kayit.ELLE_GIRILEN &= ~TPuantaj::ElleIssIsveren; // the calculation replaced a typed share
}

void TFormPuantajF::hesapla(const QWidget *haric)
{
    try {
        // The calculator works on the open record in place. goster then shows its results whether
        // or not it threw.
        m_acilis.Hesap.Hesapla(m_acilis.Kayit);
        hesaplandi();
        hesapHatasiGoster(QString());
    } catch (const VemoError &e) {
        // Shown beside the boxes: a message box at every keystroke would stop the typing.
        hesapHatasiGoster(e.message());
    }
    goster(haric);
}

void TFormPuantajF::TekrarHesapla()
{
    // Runs only while the save action is enabled and the row is being edited.
    if (!ActionKaydet->isEnabled() || !duzenleniyor())
        return;
    // The defaults replace the quantities: what was typed since the opening goes only when the user says so.
    if (m_degisti
        && !mesaj::Soru(this, QStringLiteral("Girdiğiniz değerler varsayılanlarla değiştirilecek ve puantaj yeniden "
                                             "hesaplanacak. Devam edilsin mi?")))
        return;
    QString uyari;
    try {
        // The service returns warning text instead of throwing for problems that do not stop the
        // calculation. Afterwards the period is loaded again.
        uyari = servis().TekrarHesapla(m_acilis);
        hesaplandi();
        m_donem = servis().DonemYukle(DonemRef);
        hesapHatasiGoster(QString());
    } catch (const VemoError &e) {
        uyari = e.message();
        hesapHatasiGoster(uyari);
    }
    // The record counts as changed even when the recalculation failed, so leaving it still asks
    // about saving.
    m_degisti = true;
    goster();
    if (!uyari.isEmpty())
        mesaj::Hata(this, uyari);
}

void TFormPuantajF::netHesaplaMenusu(TNumberEdit *kutu, const QPoint &pos)
{
    // The standard edit menu is extended with Net Hesapla. The unique_ptr deletes the menu once
    // exec returns.
    std::unique_ptr<QMenu> menu(kutu->createStandardContextMenu());
    menu->addSeparator();
    // "alan" is set only for the life of the menu, so a trigger from the menu targets this box. It
    // is cleared afterwards, so other triggers fall back to the focused box.
    ActionNetHesapla->setProperty("alan", m_kutular.Alan(kutu));
    ActionNetHesapla->setEnabled(duzenleniyor());
    menu->addAction(ActionNetHesapla);
    menu->exec(kutu->mapToGlobal(pos));
    ActionNetHesapla->setProperty("alan", QVariant());
}

void TFormPuantajF::NetHesapla(const QString &alan)
{
    if (!duzenleniyor())
        return;
    TNetHesaplaAlan hedef;
    try {
        hedef = NetHesaplaAlanBul(alan);
        // Finding the target field and checking the record can both refuse with a message before
        // the user is asked for a value.
        NetHesaplaKontrol(m_acilis.Kayit, hedef);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return;
    }
    const std::optional<double> h = NetDegerSorucu()(this);
    // Cancel, zero, negative and NaN values all end here, since !(*h > 0) is true for each.
    if (!h || !(*h > 0))
        return;
    // A long search shows its progress with a stop button; a stopped one leaves the record as it was.
    std::atomic_bool durdur = false;
    // A 0..0 range gives a busy indicator, shown only if the search lasts longer than 300 ms.
    QProgressDialog ilerleme(QStringLiteral("Hesaplanıyor..."), QStringLiteral("Durdur"), 0, 0, this);
    ilerleme.setObjectName(QStringLiteral("NetHesaplaIlerleme"));
    ilerleme.setWindowTitle(QStringLiteral("Net Hesapla"));
    ilerleme.setWindowModality(Qt::WindowModal);
    ilerleme.setMinimumDuration(300);
    // The cancel button sets the flag the search polls. Its click is delivered by the
    // processEvents call in the progress callback.
    connect(&ilerleme, &QProgressDialog::canceled, this, [&durdur] { durdur = true; });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString hata;
    bool bulundu = false;
    try {
        // The global ::NetHesapla, not this member, searches the record in place with the
        // calculator. It reports through the callback and stops when durdur becomes true.
        bulundu = ::NetHesapla(
            m_acilis.Hesap, m_acilis.Kayit, hedef, *h,
            [&ilerleme](double deger) {
                ilerleme.setLabelText(NetHesaplaIlerlemeMetni(deger));
                QApplication::processEvents();
            },
            &durdur);
        if (bulundu)
            hesaplandi();
        hesapHatasiGoster(QString());
    } catch (const VemoError &e) {
        hata = e.message();
        hesapHatasiGoster(hata);
    }
    // The dialog and wait cursor are cleared before any message box, so the error is not shown
    // under a busy cursor.
    ilerleme.reset();
    QApplication::restoreOverrideCursor();
    if (!bulundu && hata.isEmpty()) // stopped
        return;
    m_degisti = true;
    goster();
    if (!hata.isEmpty())
        mesaj::Hata(this, hata);
}

// ---------------------------------------------------------------- manual modes

void TFormPuantajF::elleKutuGorunumu(TNumberEdit *kutu, bool elle)
{
    // A box is editable only in manual mode and while the row is being edited. Computed boxes keep
    // click focus and the calculated background.
    kutu->setReadOnly(!elle || !duzenleniyor());
    kutu->setFocusPolicy(elle ? Qt::StrongFocus : Qt::ClickFocus);
    gorunum::ZeminAyarla(kutu, elle ? gorunum::Zemin::Normal : gorunum::Zemin::Hesaplanan);
    kutu->setToolTip(elle ? QStringLiteral("Elle girilen değer: kaydedilir, toplu yeniden hesaplamada korunur.\n"
                                           "Ctrl + çift tıklama: hesaplanan değere dön")
                          : QStringLiteral("Hesaplanan değer. Ctrl + çift tıklama: elle giriş"));
}

// The mode of the open record, and of the records this list opens new from now on.
void TFormPuantajF::AgiElleAyarla(bool elle)
{
    // m_agiElle is the list's mode, which PuantajAc hands to the service for records opened from
    // now on. The calculator, the record's flag bit and the service are set in the same step.
    m_agiElle = elle;
    m_acilis.Hesap.AgiElle = elle;
    if (elle)
        m_acilis.Kayit.ELLE_GIRILEN |= TPuantaj::ElleAgi;
    else
        m_acilis.Kayit.ELLE_GIRILEN &= ~TPuantaj::ElleAgi;
    if (m_servis)
        m_servis->AgiElle = elle;
    elleKutuGorunumu(m_kutular.Kutu(kAgi), elle);
    // Back to computed: the box shows the computed allowance again, and the net pay follows.
    if (!elle && duzenleniyor()) {
        // The record is marked changed only if the recalculated allowance differs from what was
        // shown. Switching back and forth on an unchanged record then leaves it unchanged.
        const double onceki = m_acilis.Kayit.AGI_TUTAR;
        hesapla();
        if (m_acilis.Kayit.AGI_TUTAR != onceki)
            m_degisti = true;
    }
}

void TFormPuantajF::IssIsverenElleAyarla(bool elle)
{
    // Only the display mode changes here. The record's flag bit for the share is set when the user
    // types a value and cleared by the next calculation.
    m_issIsverenElle = elle;
    m_issElle = elle;
    elleKutuGorunumu(m_kutular.Kutu(kIssIsveren), elle);
}

bool TFormPuantajF::eventFilter(QObject *obj, QEvent *e)
{
    // Ctrl + double click on one of the two switchable boxes toggles its mode and consumes the
    // event. Every other event goes to the base filter.
    if (e->type() == QEvent::MouseButtonDblClick
        && (static_cast<QMouseEvent *>(e)->modifiers() & Qt::ControlModifier)) {
        if (obj == m_kutular.Kutu(kAgi)) {
            AgiElleAyarla(!AgiElle());
            return true;
        }
        if (obj == m_kutular.Kutu(kIssIsveren)) {
            IssIsverenElleAyarla(!m_issElle);
            return true;
        }
    }
    return TFormQueryF::eventFilter(obj, e);
}

// ---------------------------------------------------------------- saving and moving

void TFormPuantajF::KayitAlanlariniYaz()
{
    // After the base writes the bound fields, the whole record, with its keys, is written over
    // QueryF, so the stored row matches m_acilis.Kayit.
    TFormQueryF::KayitAlanlariniYaz();
    TPuantaj &r = m_acilis.Kayit;
    r.SICIL_REF = SicilRef;
    r.DONEM_REF = DonemRef;
    PuantajYaz(r, *QueryF);
}

bool TFormPuantajF::KayitKontrol()
{
    try {
        // A failed service check shows its message, and returning false stops the save.
        TPuantajServisi::KaydetmeKontrolu(m_acilis);
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    return true;
}

void TFormPuantajF::KayitEdildi()
{
    const QList<int> sicil{SicilRef};
    try {
        // The question is asked only if this person already has records in later periods.
        if (servis().SonrakiAyKaydiOlanlar(DonemRef, sicil).isEmpty()
            || !mesaj::Soru(this, QStringLiteral("Sonraki aylar da yeniden hesaplansın mı?")))
            return;
        const TTopluSonuc s = servis().SonrakiAylariHesapla(DonemRef, sicil, [this](int yapilan, int toplam, const QString &) {
            ShowProgressMessage(QStringLiteral("Sonraki aylar hesaplanıyor: %1 / %2").arg(yapilan).arg(toplam));
        });
        // The progress message is hidden on both paths, whether the recalculation of later months
        // returned or threw.
        HideProgressMessage();
        QStringList hatalar;
        for (const TTopluKayit &k : s.Hatalar)
            hatalar << k.Mesaj;
        if (!hatalar.isEmpty())
            mesaj::Hata(this, QStringLiteral("Sonraki aylar hesaplanamadı, o aydan sonrası değiştirilmeden bırakıldı:\n")
                                  + hatalar.join(QLatin1Char('\n')));
    } catch (const VemoError &e) {
        HideProgressMessage();
        mesaj::Hata(this, e.message());
    }
}

// "Uygula" keeps the screen's record in step with the stored row, as "Föy" does.
bool TFormPuantajF::ActionUygulaExecute()
{
    // Applies only while the row is being edited. The save goes through kaydetAcikKal, so the form
    // stays open.
    return duzenleniyor() && kaydetAcikKal();
}

// The record moves are the list's previous and next employee here.
bool TFormPuantajF::KayitHareket(TKayitHareketi h)
{
    switch (h) {
    // Other moves return false, so they move nothing.
    case TKayitHareketi::Onceki: return KayitGec(-1);
    case TKayitHareketi::Sonraki: return KayitGec(+1);
    default: return false;
    }
}

bool TFormPuantajF::kaydetAcikKal()
{
    // CloseAfterSave is cleared only for this one save and then restored, so a save from here
    // never closes the form.
    const bool kapat = CloseAfterSave;
    CloseAfterSave = false;
    const bool ok = ActionKaydetExecute();
    CloseAfterSave = kapat;
    if (!ok)
        return false;
    if (QueryF->State() == TDataSetState::Edit)
        m_acilis.Kayit = PuantajOku(*QueryF);
    m_acilis.Yeni = false;
    m_degisti = false;
    m_acilisElle = m_acilis.Kayit.ELLE_GIRILEN;
    FormShow(); // a new visit of the saved record begins
    goster();
    return true;
}

void TFormPuantajF::Foy()
{
    if (!duzenleniyor())
        return;
    // The save's result is not checked. What follows decides from the stored row: without a
    // positive key there is no timesheet to show.
    kaydetAcikKal();
    if (QueryF->IsEmpty() || QueryF->Value(KeyFieldName).toInt() <= 0) {
        mesaj::Bilgi(this, QStringLiteral("Bu kişinin puantajı girilmemiş."));
        return;
    }
    TFormPuantajR::UcretFoyuGoster(this, QueryF->Value(KeyFieldName).toInt(), DonemRef);
}

bool TFormPuantajF::KayitGec(int yon)
{
    if (!ListeGrid || !ListeGrid->Query())
        return false;
    // -1 means no further data row in that direction, so nothing moves.
    const int satir = komsuSatir(*ListeGrid, yon);
    if (satir < 0)
        return false;
    TQuery *liste = ListeGrid->Query();
    const QVariant anahtar = liste->Row(satir)[liste->FieldIndex(QStringLiteral("REF"))];
    // Moving counts only onto a row with a valid, positive key that belongs to another person.
    const bool baskaSicil = !anahtar.isNull() && anahtar.toInt() > 0 && anahtar.toInt() != SicilRef;
    // The list moves only once the record it leaves is saved: a failed save keeps both where they are.
    if (baskaSicil && DegisiklikVar()) {
        if (!kaydetAcikKal())
            return false;
    } else if (baskaSicil && QueryF->State() == TDataSetState::Edit) {
        VazgecZiyaretiYaz(); // the visit of an unchanged record ends as "Vazgeç" would end it
    }
    // Grid and list query move together even when the row is the same person's. Only then does the
    // call report false.
    ListeGrid->SetCurrentRow(satir);
    liste->SetRecNo(satir);
    if (!baskaSicil)
        return false;
    // The edit of the record being left is dropped before SicilRef changes and the next record
    // opens.
    QueryF->Cancel();
    const int onceki = SicilRef;
    SicilRef = anahtar.toInt();
    // If the next record cannot open, the previous person is reopened so the screen still shows a
    // loaded record. The grid keeps the new row.
    if (!PuantajAc()) {
        SicilRef = onceki;
        PuantajAc();
        FormShow();
        return false;
    }
    FormShow();
    return true;
}
