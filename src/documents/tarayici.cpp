/*
 * Wraps the SANE scanner library: TTarayici starts the library in its constructor and ends it in
 * its destructor, so Cihazlar, Secenekler and Tara run while an instance lives. Secenekler and
 * Tara each open the named device through TAcikCihaz, which cancels and closes it when the call
 * ends, on a throw too. Tara sets source, mode and resolution, starts the scan, reads the page in
 * 64 KiB pieces up to a 1 GiB limit, and resimYap turns gray or RGB samples into an RGB32 picture.
 * Each failing SANE call becomes a VemoError carrying SANE's own status text.
 */
#include "tarayici.h"

#include "core/verror.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <memory>

namespace {

// A page larger than this (in bytes, as SANE delivers it) is refused rather than held in memory.
constexpr qint64 EnFazlaSayfaBayti = qint64(1) << 30;

QString saneMetni(SANE_Status s)
{
    return QString::fromLocal8Bit(sane_strstatus(s));
}

[[noreturn]] void hata(const QString &ne, SANE_Status s)
{
    // Being noreturn lets the callers use it in a branch without a return or a value after it.
    throw VemoError(ne + QStringLiteral("\n\n") + saneMetni(s));
}

struct TAcikCihaz
{
    SANE_Handle h = nullptr;
    explicit TAcikCihaz(const QString &ad)
    {
        // A failed open throws from the constructor, so the destructor never runs for a device
        // that did not open.
        const SANE_Status s = sane_open(ad.toLocal8Bit().constData(), &h);
        if (s != SANE_STATUS_GOOD)
            hata(QStringLiteral("Tarayıcı açılamadı: %1").arg(ad), s);
    }
    ~TAcikCihaz()
    {
        // Cancelling before closing ends a scan still running, for instance when reading threw
        // halfway.
        sane_cancel(h);
        sane_close(h);
    }
    TAcikCihaz(const TAcikCihaz &) = delete;
    TAcikCihaz &operator=(const TAcikCihaz &) = delete;

    // The option of that name that can be set now; -1 when the device has none.
    int secenek(const char *ad, const SANE_Option_Descriptor **d = nullptr) const
    {
        SANE_Int sayi = 0;
        // Option 0 holds the number of options, so the search starts at 1.
        if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &sayi, nullptr) != SANE_STATUS_GOOD)
            return -1;
        for (int i = 1; i < sayi; ++i) {
            const SANE_Option_Descriptor *o = sane_get_option_descriptor(h, i);
            // Names compare exactly; an option the current settings make inactive or read-only is
            // treated like a missing one.
            if (o && o->name && std::strcmp(o->name, ad) == 0 && SANE_OPTION_IS_ACTIVE(o->cap)
                && SANE_OPTION_IS_SETTABLE(o->cap)) {
                if (d)
                    *d = o;
                return i;
            }
        }
        return -1;
    }

    QString metin(const char *ad, QStringList *liste) const
    {
        const SANE_Option_Descriptor *o = nullptr;
        const int i = secenek(ad, &o);
        if (i < 0 || o->type != SANE_TYPE_STRING)
            return {};
        // Choices are listed only when the device restricts the option to a string list; otherwise
        // the list is left as it was.
        if (liste && o->constraint_type == SANE_CONSTRAINT_STRING_LIST)
            for (const SANE_String_Const *s = o->constraint.string_list; *s; ++s)
                *liste << QString::fromUtf8(*s);
        // One byte more than the option's size keeps the value zero-terminated even when the
        // device fills the whole buffer.
        QByteArray v(o->size + 1, '\0');
        sane_control_option(h, i, SANE_ACTION_GET_VALUE, v.data(), nullptr);
        return QString::fromUtf8(v.constData());
    }

    int cozunurluk(QList<int> *liste) const
    {
        const SANE_Option_Descriptor *o = nullptr;
        const int i = secenek(SANE_NAME_SCAN_RESOLUTION, &o);
        // Only a single-word integer or fixed-point resolution is understood; anything else reads
        // as 0, meaning unknown.
        if (i < 0 || (o->type != SANE_TYPE_INT && o->type != SANE_TYPE_FIXED) || o->size != sizeof(SANE_Word))
            return 0;
        const bool fixed = o->type == SANE_TYPE_FIXED;
        // Fixed-point values are rounded to the nearest dpi: 299.6 gives 300.
        auto dpi = [fixed](SANE_Word w) { return fixed ? int(SANE_UNFIX(w) + 0.5) : int(w); };
        if (liste && o->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            // The first word of a SANE word list is its count, the values follow it.
            const SANE_Word *w = o->constraint.word_list;
            for (int k = 1; k <= w[0]; ++k)
                *liste << dpi(w[k]);
        } else if (liste && o->constraint_type == SANE_CONSTRAINT_RANGE) {
            // For a range, the common values inside it are offered: a 75 to 600 range gives 75,
            // 100, 150, 200, 300, 400 and 600.
            const int en = dpi(o->constraint.range->min), son = dpi(o->constraint.range->max);
            for (int d : {50, 75, 100, 150, 200, 300, 400, 600, 1200})
                if (d >= en && d <= son)
                    *liste << d;
        }
        SANE_Word v = 0;
        // v starts at 0, so a read that fails reports 0.
        sane_control_option(h, i, SANE_ACTION_GET_VALUE, &v, nullptr);
        return dpi(v);
    }

    void metinAyarla(const char *ad, const QString &deger)
    {
        const SANE_Option_Descriptor *o = nullptr;
        const int i = secenek(ad, &o);
        // An empty setting or an option the device lacks keeps the device's current value without
        // an error.
        if (deger.isEmpty() || i < 0 || o->type != SANE_TYPE_STRING)
            return;
        QByteArray v = deger.toUtf8();
        // Padded with zero bytes to at least the option's size and always one terminator more than
        // the text.
        v.resize(std::max<qsizetype>(v.size() + 1, o->size), '\0');
        const SANE_Status s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, v.data(), nullptr);
        if (s != SANE_STATUS_GOOD)
            hata(QStringLiteral("Tarayıcı ayarı yapılamadı: %1 = %2").arg(QString::fromUtf8(ad), deger), s);
    }

    void cozunurlukAyarla(int dpi)
    {
        const SANE_Option_Descriptor *o = nullptr;
        const int i = secenek(SANE_NAME_SCAN_RESOLUTION, &o);
        // A resolution of 0 or less keeps the device's own.
        if (dpi <= 0 || i < 0 || o->size != sizeof(SANE_Word))
            return;
        // SANE_FIX shifts by 16 bits for fixed-point options: 300 dpi becomes 300 × 65536.
        SANE_Word v = o->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : SANE_Word(dpi);
        const SANE_Status s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &v, nullptr);
        if (s != SANE_STATUS_GOOD)
            hata(QStringLiteral("Tarayıcı çözünürlüğü ayarlanamadı: %1 dpi").arg(dpi), s);
    }
};

// One frame's bytes as a picture: gray or colour, 1, 8 or 16 bits per sample.
QImage resimYap(const SANE_Parameters &p, const QByteArray &veri)
{
    const int w = p.pixels_per_line;
    const int bpl = p.bytes_per_line;
    if (w <= 0 || bpl <= 0)
        return {};
    // The height comes from the bytes actually received, since SANE may report the line count as
    // unknown; a last partial line is dropped by the integer division.
    const int h = int(veri.size() / bpl);
    const bool renkli = p.format == SANE_FRAME_RGB;
    // Only a single gray or RGB frame is accepted; separate red, green and blue frames are
    // refused.
    if (!renkli && p.format != SANE_FRAME_GRAY)
        throw VemoError(QStringLiteral("Tarayıcının gönderdiği resim biçimi desteklenmiyor (%1).").arg(int(p.format)));
    QImage img(w, h, QImage::Format_RGB32);
    const auto *u = reinterpret_cast<const uchar *>(veri.constData());
    for (int y = 0; y < h; ++y) {
        const uchar *satir = u + qint64(y) * bpl;
        auto *out = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            auto ornek = [&](int n) -> int { // n-th sample of the line
                switch (p.depth) {
                // One-bit samples are packed from the highest bit, and in SANE a set bit means
                // black.
                case 1: return (satir[n / 8] & (0x80 >> (n % 8))) ? 0 : 255; // 1 is black
                case 16: {
                    quint16 v;
                    // 16-bit samples are in host byte order; memcpy avoids an unaligned read and
                    // the high byte is kept.
                    std::memcpy(&v, satir + 2 * n, 2);
                    return v >> 8;
                }
                default: return satir[n];
                }
            };
            if (renkli)
                out[x] = qRgb(ornek(3 * x), ornek(3 * x + 1), ornek(3 * x + 2));
            else {
                const int g = ornek(x);
                out[x] = qRgb(g, g, g);
            }
        }
    }
    return img;
}

} // namespace

TTarayici::TTarayici()
{
    SANE_Int surum = 0;
    const SANE_Status s = sane_init(&surum, nullptr);
    if (s != SANE_STATUS_GOOD)
        hata(QStringLiteral("Tarayıcı arayüzü (SANE) başlatılamadı!"), s);
}

TTarayici::~TTarayici()
{
    sane_exit();
}

QString TTarayici::TarayiciYokMetni()
{
    return QStringLiteral("Hiç tarayıcı veya kamera bağlı değil!");
}

QList<TTarayiciCihazi> TTarayici::Cihazlar()
{
    const SANE_Device **liste = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    const SANE_Status s = sane_get_devices(&liste, SANE_FALSE);
    if (s != SANE_STATUS_GOOD)
        hata(QStringLiteral("Tarayıcılar listelenemedi!"), s);
    QList<TTarayiciCihazi> cihazlar;
    // SANE ends the device list with a null pointer.
    for (const SANE_Device **d = liste; d && *d; ++d)
        cihazlar.append({QString::fromLocal8Bit((*d)->name), QString::fromLocal8Bit((*d)->vendor),
                         QString::fromLocal8Bit((*d)->model), QString::fromLocal8Bit((*d)->type)});
    return cihazlar;
}

TTaramaSecenekleri TTarayici::Secenekler(const QString &cihaz)
{
    TAcikCihaz c(cihaz);
    TTaramaSecenekleri s;
    s.Kaynak = c.metin(SANE_NAME_SCAN_SOURCE, &s.Kaynaklar);
    s.Kip = c.metin(SANE_NAME_SCAN_MODE, &s.Kipler);
    s.Cozunurluk = c.cozunurluk(&s.Cozunurlukler);
    return s;
}

QImage TTarayici::Tara(const QString &cihaz, const TTaramaAyari &ayar, const std::function<void(const QString &)> &log)
{
    TAcikCihaz c(cihaz);
    // Each setter looks its option up again, so an option that an earlier setting activates or
    // deactivates is found as it is now.
    c.metinAyarla(SANE_NAME_SCAN_SOURCE, ayar.Kaynak);
    c.metinAyarla(SANE_NAME_SCAN_MODE, ayar.Kip);
    c.cozunurlukAyarla(ayar.Cozunurluk);
    SANE_Status s = sane_start(c.h);
    if (s != SANE_STATUS_GOOD)
        hata(QStringLiteral("Tarama başlatılamadı!"), s);
    SANE_Parameters p{};
    s = sane_get_parameters(c.h, &p);
    if (s != SANE_STATUS_GOOD)
        hata(QStringLiteral("Tarama bilgileri alınamadı!"), s);
    if (log)
        log(QStringLiteral("Genişlik: %1, Satır: %2, Derinlik: %3 bit").arg(p.pixels_per_line).arg(p.lines).arg(p.depth));
    QByteArray veri;
    // Memory is reserved ahead only when the device reports a line count and the page fits the
    // limit; otherwise the buffer grows as pieces arrive.
    if (p.lines > 0 && qint64(p.lines) * p.bytes_per_line <= EnFazlaSayfaBayti)
        veri.reserve(qsizetype(p.lines) * p.bytes_per_line);
    QByteArray parca(64 * 1024, Qt::Uninitialized);
    for (;;) {
        SANE_Int n = 0;
        // Reads until SANE reports end of file; a good status may carry zero bytes.
        s = sane_read(c.h, reinterpret_cast<SANE_Byte *>(parca.data()), SANE_Int(parca.size()), &n);
        if (s == SANE_STATUS_EOF)
            break;
        if (s != SANE_STATUS_GOOD)
            hata(QStringLiteral("Tarama sırasında hata oluştu!"), s);
        veri.append(parca.constData(), n);
        // Checked after each piece, so at most one piece beyond the limit is held before refusing.
        if (veri.size() > EnFazlaSayfaBayti)
            throw VemoError(QStringLiteral("Taranan sayfa çok büyük! Daha düşük bir çözünürlük seçiniz."));
    }
    QImage img = resimYap(p, veri);
    // A null picture means no whole line arrived or the reported width was not positive.
    if (img.isNull())
        throw VemoError(QStringLiteral("Tarayıcı boş bir resim gönderdi!"));
    return img;
}
