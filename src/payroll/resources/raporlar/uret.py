#!/usr/bin/env python3
"""Writes the built-in designs of the payroll reports (101.xml ... 107.xml beside this file).

The designs are many framed cells of the same few kinds, so they are made here and the XML files are
what ships (payroll.qrc). After a change run `python3 uret.py` and commit the XML files with it.
"""
import os
from xml.sax.saxutils import escape, quoteattr

YAZI = "DejaVu Sans Condensed"
TUTAR = ",0.00"
KURUM = 'PuantajR_Kurum."{}"'
AY_ADI = "FormatDateTime('mmmm', EncodeDate(YIL, AY, 1))"
GRUP_ADI = "SabitAck(1, GRUPLAMA)"
MEDENI = "IIF(MEDENI_DURUM = 1, 'Bekar', IIF(MEDENI_DURUM = 3, 'Evli', ''))"
SATIR = 0.0

# What a register prints must add up: gross = the earnings printed, employer cost = gross + the employer
# shares printed, net = gross - the deductions printed + the allowance. A retiree's short-term premium is
# part of the employer's SGK share, and the rates differ by row (workplace, retiree), so the headings
# name the share, not a rate.
GUN_KAZANCI = "KZ_TOPLAM1 + KZ_TOPLAM2"
FAZLA_MESAI = "KZ_TOPLAM3 + KZ_TOPLAM4 + KZ_TOPLAM5"
DIGER_KAZANCLAR = " + ".join(f"KZ_TOPLAM{n}" for n in range(6, 16))
ISVEREN_SGK = "SSK_ISVEREN + SSK_KVSK_TUTAR"
ISVEREN_SGK_BASLIK = "İşveren SGK"
ISCI_SGK_BASLIK = "İşçi SGK"


class Tasarim:
    def __init__(self, ad, kagit_yatay, sol, ust, sag, alt):
        self.ad = ad
        self.yatay = kagit_yatay
        self.kenar = (sol, ust, sag, alt)
        self.bantlar = []
        self.sayac = {}

    @property
    def genislik(self):
        return (297 if self.yatay else 210) - self.kenar[0] - self.kenar[2]

    def bant(self, tur, ad, yukseklik, **oz):
        b = Bant(self, tur, ad, yukseklik, oz)
        self.bantlar.append(b)
        return b

    def yeni_ad(self, on):
        n = self.sayac.get(on, 0) + 1
        self.sayac[on] = n
        return f"{on}{n}"

    def xml(self):
        sol, ust, sag, alt = self.kenar
        s = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<VemoRapor surum="1" ad={quoteattr(self.ad)}>',
             f' <Sayfa ad="Sayfa1" kagit="A4" yon="{"yatay" if self.yatay else "dikey"}" '
             f'sol="{sol:g}" ust="{ust:g}" sag="{sag:g}" alt="{alt:g}">']
        for b in self.bantlar:
            s.extend(b.xml())
        s += [' </Sayfa>', '</VemoRapor>', '']
        return "\n".join(s)


class Bant:
    def __init__(self, tasarim, tur, ad, yukseklik, oz):
        self.t = tasarim
        self.tur = tur
        self.ad = ad
        self.yukseklik = yukseklik
        self.oz = oz
        self.nesneler = []

    def metin(self, x, y, w, h, icerik, ad=None, boyut=6.0, kalin=False, yatay=None, dikey="orta", kenarlar=None,
              bicim=None, sifirsaBos=False, kaydir=True, buyur=False, bandaUzat=False, dolgu=None, on="Memo"):
        oz = [("ad", ad or self.t.yeni_ad(on)), ("x", f"{x:.2f}".rstrip("0").rstrip(".")),
              ("y", f"{y:.2f}".rstrip("0").rstrip(".")), ("genislik", f"{w:.2f}".rstrip("0").rstrip(".")),
              ("yukseklik", f"{h:.2f}".rstrip("0").rstrip(".")), ("yaziTipi", YAZI), ("boyut", f"{boyut:g}")]
        if kalin:
            oz.append(("kalin", "1"))
        if yatay:
            oz.append(("yatay", yatay))
        if dikey != "ust":
            oz.append(("dikey", dikey))
        if not kaydir:
            oz.append(("kaydir", "0"))
        if buyur:
            oz.append(("buyur", "1"))
        if kenarlar:
            oz.append(("kenarlar", kenarlar))
        if bicim:
            oz.append(("bicim", bicim))
        if sifirsaBos:
            oz.append(("sifirsaBos", "1"))
        if bandaUzat:
            oz.append(("bandaUzat", "1"))
        if dolgu:
            oz.append(("dolgu", dolgu))
        ic = escape(icerik).replace("\n", "&#10;")
        self.nesneler.append("   <Metin " + " ".join(f"{k}={quoteattr(v)}" for k, v in oz) + f">{ic}</Metin>")

    def cizgi(self, x, y, w, h=0, kalinlik=0.3):
        self.nesneler.append(f'   <Cizgi ad="{self.t.yeni_ad("Cizgi")}" x="{x:g}" y="{y:g}" genislik="{w:g}" '
                             f'yukseklik="{h:g}" kenarKalinligi="{kalinlik:g}"/>')

    def xml(self):
        oz = [("tur", self.tur), ("ad", self.ad), ("yukseklik", f"{self.yukseklik:g}")] + list(self.oz.items())
        ac = "  <Bant " + " ".join(f"{k}={quoteattr(str(v))}" for k, v in oz)
        if not self.nesneler:
            return [ac + "/>"]
        return [ac + ">"] + self.nesneler + ["  </Bant>"]


def ifade(e):
    return f"[{e}]"


# --- shared pieces -------------------------------------------------------------------------------------

def bilgi_blogu(b, y, genislik, ciftler, etiket_w=42, boyut=7.5, satir=4.2, sol_w=None):
    """Label/value pairs two to a line: the left pair over the left part (half the width unless sol_w),
    the right one over the rest."""
    sol_w = sol_w or genislik / 2
    for i, (etiket, deger) in enumerate(ciftler):
        x, w = (0, sol_w) if i % 2 == 0 else (sol_w, genislik - sol_w)
        yy = y + (i // 2) * satir
        b.metin(x, yy, etiket_w, satir, etiket, boyut=boyut, kalin=True, on="MemoEtiket")
        b.metin(x + etiket_w, yy, w - etiket_w - 2, satir, ":  " + deger, boyut=boyut, on="MemoDeger")
    return y + ((len(ciftler) + 1) // 2) * satir


def imza_bloklari(b, y, genislik, adet=3, boyut=7.5):
    """Up to three signature blocks side by side; a block whose title is empty prints nothing."""
    w = genislik / 3
    satir = boyut * 0.42 + 1
    for n in range(1, adet + 1):
        baslik = KURUM.format(f"YETKILI{n}_BASLIK")
        var = f"Trim({baslik}) <> ''"
        x = (n - 1) * w
        satirlar = [(baslik, True), (f"FormatDateTime('dd.mm.yyyy', BORDRO_TRH)", False),
                    (KURUM.format(f"YETKILI{n}_ADI"), False), (KURUM.format(f"YETKILI{n}_UNVAN"), False)]
        for i, (e, kalin) in enumerate(satirlar):
            b.metin(x, y + i * satir, w, satir, ifade(f"IIF({var}, {e}, '')"), ad=f"MemoImza{n}_{i + 1}", boyut=boyut,
                    kalin=kalin, yatay="orta")
    return y + 4 * satir


def donem_basligi(b, genislik, baslik, ciftler, etiket_w=44):
    b.metin(0, 0, genislik, 6, baslik, ad="MemoBaslik1", boyut=11, kalin=True, yatay="orta")
    y = bilgi_blogu(b, 7, genislik, ciftler, etiket_w=etiket_w)
    b.metin(0, y, genislik, 4, "", ad="MemoBaslik3", boyut=7.5, yatay="orta")
    return y + 4.5


BORDRO_BASLIK = "PERSONEL AYLIK ÜCRET BORDROSU ([DONEM_ACIKLAMA])"


def bordro_ciftleri(ssk_etiketi):
    return [("KURUM ADI", ifade(KURUM.format("UNVAN"))), ("BORDRO TÜRÜ", ifade(GRUP_ADI)),
            ("İŞYERİ ADI", "[ISYERI_ADI]"), ("AİT OLDUĞU YIL", "[YIL]"),
            (ssk_etiketi, "[ISYERI_SSK_NO]"), ("AİT OLDUĞU AY", ifade(AY_ADI))]


# --- registers (101, 105, 102): columns of framed cells ------------------------------------------------

class Sutun:
    def __init__(self, baslik, degerler=(), tur="tutar", w=None, grup=None, birim=True):
        self.baslik = baslik
        self.degerler = list(degerler)  # expressions, one per line of the cell
        self.tur = tur                  # tutar, gun, metin, sira, sabit
        self.w = w
        self.grup = grup
        self.birim = birim and tur == "tutar"
        self.x = 0


def yerlestir(sutunlar, genislik):
    sabit = sum(s.w for s in sutunlar if s.w)
    serbest = [s for s in sutunlar if not s.w]
    w = (genislik - sabit) / len(serbest)
    x = 0
    for s in sutunlar:
        if not s.w:
            s.w = w
        s.x = x
        x += s.w


def sutun_basliklari(b, y, sutunlar, grup_h=6.5, baslik_h=13, birim_h=5, boyut=5):
    """Group captions over runs of columns, the headings, and the unit lines "TUTAR" "(TL)"."""
    i = 0
    while i < len(sutunlar):
        s = sutunlar[i]
        j = i
        while j + 1 < len(sutunlar) and sutunlar[j + 1].grup == s.grup and s.grup is not None:
            j += 1
        son = sutunlar[j]
        if s.grup is None:
            b.metin(s.x, y, s.w, grup_h + baslik_h + birim_h, s.baslik, boyut=6, kalin=True, yatay="orta",
                    kenarlar="hepsi", on="MemoSutunBaslik")
        else:
            b.metin(s.x, y, son.x + son.w - s.x, grup_h, s.grup, boyut=6, kalin=True, yatay="orta", kenarlar="hepsi",
                    on="MemoGrup")
            for k in range(i, j + 1):
                c = sutunlar[k]
                h = baslik_h if c.birim else baslik_h + birim_h
                b.metin(c.x, y + grup_h, c.w, h, c.baslik, boyut=boyut, yatay="orta", kenarlar="hepsi",
                        on="MemoSutunBaslik")
                if c.birim:
                    b.metin(c.x, y + grup_h + baslik_h, c.w, birim_h, "TUTAR\n(TL)", boyut=boyut, yatay="orta",
                            kenarlar="hepsi", on="MemoBirim")
        i = j + 1
    return y + grup_h + baslik_h + birim_h


def satir_hucreleri(b, sutunlar, h, boyut=5.5):
    for s in sutunlar:
        n = max(1, len(s.degerler))
        if s.tur == "tutar" and n > 1:
            for k, e in enumerate(s.degerler):
                kenar = "sol ust sag" if k == 0 else "sol sag alt"
                b.metin(s.x, k * h / n, s.w, h / n, ifade(e), boyut=boyut, yatay="sag", kenarlar=kenar, bicim=TUTAR,
                        sifirsaBos=True, kaydir=False, bandaUzat=k == n - 1, on="MemoTutar")
        elif s.tur == "tutar":
            b.metin(s.x, 0, s.w, h, ifade(s.degerler[0]) if s.degerler else "", boyut=boyut, yatay="sag",
                    kenarlar="hepsi", bicim=TUTAR if s.degerler else None, sifirsaBos=bool(s.degerler), kaydir=False,
                    bandaUzat=True, on="MemoTutar")
        elif s.tur == "gun":
            b.metin(s.x, 0, s.w, h, ifade(s.degerler[0]) if s.degerler else "", boyut=boyut, yatay="orta",
                    kenarlar="hepsi", sifirsaBos=True, bandaUzat=True, on="MemoGun")
        elif s.tur == "sira":
            b.metin(s.x, 0, s.w, h, "[Line#]", boyut=boyut, yatay="orta", kenarlar="hepsi", bandaUzat=True, on="MemoSira")
        elif s.tur == "sabit":
            b.metin(s.x, 0, s.w, h, s.degerler[0], boyut=boyut, yatay="orta", kenarlar="hepsi", bandaUzat=True,
                    on="MemoImza")
        else:
            b.metin(s.x, 0, s.w, h, "\n".join(ifade(e) for e in s.degerler), boyut=boyut, kenarlar="hepsi",
                    buyur=True, bandaUzat=True, on="MemoMetin")


def toplam_hucreleri(b, y, sutunlar, toplanan, boyut=5.5, satir_h=3.0):
    """The group sums under the amount columns. Sums are wider than a row's amounts, so each is printed
    right-aligned in its own column but may use the width of its left neighbour, whose sum stands on the
    other line: even columns on the upper line, odd ones on the lower (two more lines for the second
    value of a two-value column)."""
    tutarlar = [s for s in sutunlar if s.tur == "tutar"]
    ilk = sutunlar.index(tutarlar[0])
    etiket_w = sutunlar[ilk].x
    iki_degerli = any(len(s.degerler) > 1 for s in tutarlar if toplanan(s))
    satir_sayisi = 4 if iki_degerli else 2
    h = satir_sayisi * satir_h
    b.metin(0, y, etiket_w, h, "TOPLAM", ad="MemoToplam", boyut=7, kalin=True, yatay="orta", kenarlar="hepsi")
    son = sutunlar[-1]
    b.metin(etiket_w, y, son.x + son.w - etiket_w, h, "", ad="MemoToplamCercevesi", kenarlar="hepsi")
    for k in range(ilk, len(sutunlar)):
        s = sutunlar[k]
        if s.tur != "tutar" or not toplanan(s):
            continue
        sol = sutunlar[k - 1]
        for d, e in enumerate(s.degerler):
            satir = 2 * d + (k - ilk) % 2
            b.metin(sol.x, y + satir * satir_h, s.x + s.w - sol.x, satir_h, ifade(f"SUM({e})"), boyut=boyut, kalin=True,
                    yatay="sag", bicim=TUTAR, kaydir=False, on="MemoToplamTutar")
    return y + h


def rapor_101():
    t = Tasarim("Puantaj Listesi 1", True, 10, 5, 10, 10)
    W = t.genislik
    P, H, V = "PERSONELİN", "HAKEDİŞLER", "VERGİ VE KESİNTİLER"
    sutunlar = [
        Sutun("Sıra Numarası", tur="sira", w=9, grup=P),
        Sutun("Görevi\nSicil No", ["GOREV", "SICIL_KOD"], tur="metin", w=15, grup=P),
        Sutun("Adı ve Soyadı\nT.C. No", ["ADSOY", "TC_KIMLIK"], tur="metin", w=20, grup=P),
        Sutun("Çalıştığı Gün Sayısı", ["KZ_CARPAN1 + KZ_CARPAN2"], tur="gun", w=9, grup=P),
        Sutun("Günlük Yevmiyesi", ["GUNLUK_YEVMIYE"], grup=H),
        Sutun("Brüt Kazanç", [GUN_KAZANCI], grup=H),
        Sutun("Fazla Mesai Tutarı\nDiğer Kazançlar", [FAZLA_MESAI, DIGER_KAZANCLAR], grup=H),
        Sutun("SSK Primine Esas Matrah", ["SSK_MATRAH"], grup=H),
        Sutun(ISVEREN_SGK_BASLIK, [ISVEREN_SGK], grup=H),
        Sutun("İssizlik Sigorta Kes.\nİşveren %2", ["SSK_ISS_ISVEREN"], grup=H),
        Sutun("İŞVEREN MALİYET", ["ISV_MALIYET"], grup=H),
        Sutun("Kümülatif Gelir Vergisi Toplamı ", ["KV_MATRAH"], grup=V),
        Sutun("Gelir Vergisi Matrahı", ["V_MATRAH"], grup=V),
        Sutun("Hesaplanan G.V.\nİndirilen G.V.", ["V_TUTAR + V_IND_TUTAR", "V_IND_TUTAR"], w=11, grup=V),
        Sutun("Ödeneek Gelir Vergisi", ["V_TUTAR"], grup=V),
        Sutun("Hesaplanan D.V.\nİndirilen D.V.", ["DV_TUTAR_INDIRIMSIZ", "DV_TUTAR_INDIRIM"], w=11, grup=V),
        Sutun("Ödenecek D. Vergisi %0.7,59", ["DV_TUTAR"], grup=V),
        Sutun(ISVEREN_SGK_BASLIK, [ISVEREN_SGK], grup=V),
        Sutun(ISCI_SGK_BASLIK, ["SSK_ISCI"], grup=V),
        Sutun("İssizlik Sigortası %1", ["SSK_ISS_ISCI"], grup=V),
        Sutun("İssizlik Sigorta Kes.\nİşveren %2", ["SSK_ISS_ISVEREN"], grup=V),
        Sutun("Kesintiler Toplamı", ["SSK_ISCI + SSK_ISS_ISCI + DV_TUTAR + V_TUTAR"], grup=V),
        Sutun("Personele Ödenecek Maaş Toplamı\nAGİ",
              ["NET_ODEME - AGI_TUTAR + KS_TOPLAM", "AGI_TUTAR"], grup=V),
        Sutun("Kişi Borcu / İcra", ["KS_TOPLAM"], grup=V),
        Sutun("Net", ["NET_ODEME"], grup="Ele Geçen"),
        Sutun("İMZA", ["Hesaplarına yatırıldı"], tur="sabit", w=13),
    ]
    yerlestir(sutunlar, W)
    register(t, sutunlar, lambda s: True, satir_h=6)
    return t


def rapor_105():
    t = Tasarim("Puantaj Listesi (İkramiye)", True, 10, 5, 10, 10)
    W = t.genislik
    P, H, V = "PERSONELİN", "HAKEDİŞLER", "VERGİ VE KESİNTİLER"
    basliklar_h = ["Günlük Yevmiyesi", "Brüt Kazanç", "Fazla Mesai Tutarı", "SSK Primine Esas Matrah",
                   ISVEREN_SGK_BASLIK, "İssizlik Sigorta Kes.\nİşveren %2", "İŞVEREN MALİYET"]
    basliklar_v = ["Kümülatif Gelir Vergisi Toplamı ", "Gelir Vergisi Matrahı", "Gelir Vergisi",
                   "Damga Vergisi %0.7,59", ISVEREN_SGK_BASLIK, ISCI_SGK_BASLIK,
                   "İssizlik Sigortası %1", "İssizlik Sigorta Kes.\nİşveren %2", "Kesintiler Toplamı",
                   "Personele Ödenecek Maaş Toplamı", "Personele Ödenecek Asgari Geçim İnd. Tutarı",
                   "Kişi Borcu / İcra"]
    sutunlar = [
        Sutun("Sıra Numarası", tur="sira", w=9, grup=P),
        Sutun("Görevi\nTC Nosu\nSicil No", ["GOREV", "TC_KIMLIK", "SICIL_KOD"], tur="metin", w=16, grup=P),
        Sutun("Adı ve Soyadı", ["ADSOY"], tur="metin", w=17, grup=P),
        Sutun("Medeni hali ve aile durumu", [MEDENI], tur="metin", w=9, grup=P),
        Sutun("Çalıştığı Gün Sayısı", ["KZ_CARPAN1 + KZ_CARPAN2"], tur="gun", w=9, grup=P),
    ]
    sutunlar += [Sutun(b, grup=H) for b in basliklar_h]
    sutunlar += [Sutun(b, grup=V) for b in basliklar_v]
    sutunlar += [Sutun("Personel Maaş + AGİ Ödemesi Ele Geçen", grup="Ele Geçen"),
                 Sutun("İMZA", ["Hesaplarına yatırıldı"], tur="sabit", w=13)]
    yerlestir(sutunlar, W)
    register(t, sutunlar, lambda s: False, satir_h=8)
    return t


def register(t, sutunlar, toplanan, satir_h):
    """101 and 105: the period header and the column headings on every page of a group, a group a page,
    framed rows, and the sums with the sentence and the signatures below the group."""
    W = t.genislik
    g = t.bant("GrupBasligi", "GrupBaslik", 0, kosul="[GRUPLAMA]", yeniSayfa=1, tekrarla=1)
    y = donem_basligi(g, W, BORDRO_BASLIK, bordro_ciftleri("İŞYERİ SİG. SİC. NUMARASI"))
    g.yukseklik = sutun_basliklari(g, y, sutunlar)
    v = t.bant("AnaVeri", "Satirlar", satir_h, kaynak="PuantajR_Puantaj")
    satir_hucreleri(v, sutunlar, satir_h)
    a = t.bant("GrupAltligi", "GrupToplam", 0, grup="GrupBaslik")
    y = toplam_hucreleri(a, 0, sutunlar, toplanan) + 2
    cumle = (ifade(KURUM.format("UNVAN")) + " Başkanlığında görevli [COUNT()] ([Yaziyla(COUNT())]) personelin "
             + ifade(AY_ADI) + " ayına ait toplam [FormatFloat(',0.00', SUM(NET_ODEME))] TL ücret tahakkuk etmiştir. ")
    a.metin(0, y, W, 5, cumle, ad="MemoCumle", boyut=8, buyur=True)
    y = imza_bloklari(a, y + 8, W)
    a.yukseklik = y


def rapor_102():
    t = Tasarim("Puantaj Listesi 2", True, 5, 5, 10, 10)
    W = t.genislik
    B, H, G, V, O = "BİLGİLER", "HAKEDİŞLER", "GENEL TOPLAM", "VERGİ VE KESİNRİLER", "ÖDENECEK"
    # The earnings and employer shares add up to the employer cost (GENEL TOPLAM); what the employer
    # cost is reduced by on the way to the net pay (taxes, deductions, both sides' premiums) adds up to
    # "Kesinti Toplamı".
    kesintiler = ["V_TUTAR", "DV_TUTAR", "KS_TOPLAM", ISVEREN_SGK, "SSK_ISCI", "SSK_ISS_ISVEREN", "SSK_ISS_ISCI"]
    sutunlar = [
        Sutun("S.No", tur="sira", w=6, grup=B),
        Sutun("Adı ve Soyadı", ["ADSOY"], tur="metin", w=27, grup=B),
        Sutun("Medeni hali", [], tur="metin", w=8, grup=B),
        Sutun("Günlük Yevmiye", ["GUNLUK_YEVMIYE"], grup=H),
        Sutun("Toplam Yevmiye", [GUN_KAZANCI], grup=H),
        Sutun("Kıdem", grup=H),
        Sutun(ISVEREN_SGK_BASLIK, [ISVEREN_SGK], grup=H),
        Sutun("Fazla Mesai", [FAZLA_MESAI], grup=H),
        Sutun("İşsiz %2", ["SSK_ISS_ISVEREN"], grup=H),
        Sutun("Aile Yardımı", grup=H),
        Sutun("Diğer Kazançlar", [DIGER_KAZANCLAR], grup=H),
        Sutun("", ["ISV_MALIYET"], grup=G),
        Sutun("Kümülatif V. Toplamı", ["KV_MATRAH"], grup=V),
        Sutun("S.G.V. Matrahı", ["SSK_MATRAH"], grup=V),
        Sutun("Gelir Vergisi", ["V_TUTAR"], grup=V),
        Sutun("Damga Vergisi", ["DV_TUTAR"], grup=V),
        Sutun("İCRA", ["KS_TOPLAM"], grup=V),
        Sutun("Rapor", grup=V),
        Sutun(ISVEREN_SGK_BASLIK, [ISVEREN_SGK], grup=V),
        Sutun(ISCI_SGK_BASLIK, ["SSK_ISCI"], grup=V),
        Sutun("İ.Sigorta %2", ["SSK_ISS_ISVEREN"], grup=V),
        Sutun("İ.Sigorta %1", ["SSK_ISS_ISCI"], grup=V),
        Sutun("Kesinti Toplamı", [" + ".join(kesintiler)], grup=V),
        Sutun("Net Ele Geçen", ["NET_ODEME - AGI_TUTAR"], grup=O),
        Sutun("Asgari Geçim İndirimi", ["AGI_TUTAR"], grup=O),
        Sutun("Net Ele Geçen", ["NET_ODEME"], grup=O),
        Sutun("İMZA", [""], tur="sabit", w=12),
    ]
    yerlestir(sutunlar, W)
    p = t.bant("SayfaBasligi", "SayfaBaslik", 0)
    p.metin(0, 0, W, 5, ifade(KURUM.format("UNVAN")), ad="MemoKurum", boyut=9, kalin=True, yatay="orta")
    p.metin(0, 5, 12, 4, "YIL", boyut=7.5, kalin=True, on="MemoEtiket")
    p.metin(12, 5, 40, 4, ": [YIL]", boyut=7.5, on="MemoDeger")
    p.metin(0, 9, 12, 4, "AY", boyut=7.5, kalin=True, on="MemoEtiket")
    p.metin(12, 9, 40, 4, ": [AY]", boyut=7.5, on="MemoDeger")
    p.metin(0, 13, W, 6, "İŞÇİ MAAŞ BORDROSU (" + ifade(GRUP_ADI) + ")", ad="MemoBaslik1", boyut=11, kalin=True,
            yatay="orta")
    p.metin(0, 19, W, 4, "", ad="MemoBaslik3", boyut=7.5, yatay="orta")
    p.yukseklik = sutun_basliklari(p, 23.5, sutunlar)
    t.bant("GrupBasligi", "GrupBaslik", 0, kosul="[GRUPLAMA]", yeniSayfa=1)
    v = t.bant("AnaVeri", "Satirlar", 5, kaynak="PuantajR_Puantaj")
    satir_hucreleri(v, sutunlar, 5)
    a = t.bant("GrupAltligi", "GrupToplam", 0, grup="GrupBaslik")
    y = toplam_hucreleri(a, 0, sutunlar, lambda s: s.degerler and s.degerler[0] != "GUNLUK_YEVMIYE") + 4
    a.yukseklik = imza_bloklari(a, y, W)
    return t


# --- the wage sheet (103) and the summary (107) -------------------------------------------------------

SAG_103 = [
    ("SSK Primine Esas Matrah", "SSK_MATRAH"),
    (ISVEREN_SGK_BASLIK, ISVEREN_SGK),
    ("İssizlik Sig.Kes. İşv. %2", "SSK_ISS_ISVEREN"),
    ("İŞVEREN MALİYET", "ISV_MALIYET"),
    ("Kümülatif Gelir Vergisi Toplamı ", "KV_MATRAH"),
    ("Gelir Vergisi Matrahı", "V_MATRAH"),
    ("İndirim Öncesi Gelir Vergisi", "V_TUTAR + V_IND_TUTAR"),
    ("Gelir Vergisi İndirim Matrahı", "V_MATRAH_IND_TUTAR"),
    ("Gelir Vergisi İndirim Tutarı", "V_IND_TUTAR"),
    ("Gelir Vergisi", "V_TUTAR"),
    ("Engelli İndirimi (Matrahtan)", "V_ENG_IND_TUTAR"),
    ("Damga Vergisi İndirimsiz Tutar", "DV_TUTAR_INDIRIMSIZ"),
    ("Damga Vergisi İndirim Tutarı", "DV_TUTAR_INDIRIM"),
    ("Damga Vergisi %0.7,59", "DV_TUTAR"),
    (ISVEREN_SGK_BASLIK, ISVEREN_SGK),
    (ISCI_SGK_BASLIK, "SSK_ISCI"),
    ("İssizlik Sigortası %1", "SSK_ISS_ISCI"),
    ("İssizlik Sigorta Kes.İşveren %2", "SSK_ISS_ISVEREN"),
    ("Kesintiler Toplamı", "SSK_ISCI + SSK_ISS_ISCI + DV_TUTAR + V_TUTAR"),
    ("Ödenecek Maaş Toplamı", "NET_ODEME - AGI_TUTAR + KS_TOPLAM"),
    ("Ödenecek Asgari Geçim İnd. Tutarı", "AGI_TUTAR"),
    ("Kişi Borcu / İcra", "KS_TOPLAM"),
    ("Personel Maaş + AGİ Ödemesi Ele Geçen", "NET_ODEME"),
]
ICMALDE_YOK = {"İndirim Öncesi Gelir Vergisi", "Gelir Vergisi İndirim Matrahı", "Gelir Vergisi İndirim Tutarı",
               "Damga Vergisi İndirimsiz Tutar", "Damga Vergisi İndirim Tutarı"}
FOY_SATIR = 3.6
FOY_BOYUT = 7


def foy_kalemleri(b, y, W, sag, toplam=False):
    """HAKEDİŞLER and KESİNTİLER on the left, the taxes and legal deductions on the right; with `toplam`
    every value is the group's sum."""
    yarim = W / 2 - 1.5
    sx = W / 2 + 1.5

    def deger(e):
        return ifade(f"SUM({e})" if toplam else e)

    def kalem(x, yy, etiket, carpan, tutar, etiket_w, kalin=False, h=FOY_SATIR):
        # The line under the item is the caption's frame across the whole item: one stroke, not three.
        b.metin(x, yy, yarim, h, etiket, boyut=FOY_BOYUT, kalin=kalin, kenarlar="alt", on="MemoKalem")
        if carpan is not None:
            b.metin(x + etiket_w, yy, 14, h, deger(carpan), boyut=FOY_BOYUT, yatay="sag", sifirsaBos=not toplam,
                    kaydir=False, on="MemoCarpan")
        tx = x + etiket_w + (14 if carpan is not None else 0)
        b.metin(tx, yy, x + yarim - tx, h, deger(tutar), boyut=FOY_BOYUT, kalin=kalin, yatay="sag", bicim=TUTAR,
                sifirsaBos=not toplam, kaydir=False, on="MemoKalemTutar")

    def baslik(x, yy, metin):
        b.metin(x, yy, yarim, 4.5, metin, boyut=8, kalin=True, yatay="orta", kenarlar="hepsi", dolgu="#e6e6e6",
                on="MemoBolum")
        return yy + 4.5

    ly = baslik(0, y, "HAKEDİŞLER")
    for n in range(1, 16):
        kalem(0, ly, ifade(KURUM.format(f"KZ_ADI{n}")), f"KZ_CARPAN{n}", f"KZ_TOPLAM{n}", 48)
        ly += FOY_SATIR
    kalem(0, ly, "TOPLAM", None, "KZ_TOPLAM", 62, kalin=True)
    ly = baslik(0, ly + FOY_SATIR + 1.5, "KESİNTİLER")
    for n in range(1, 6):
        kalem(0, ly, ifade(KURUM.format(f"KS_ADI{n}")), f"KS_CARPAN{n}", f"KS_TOPLAM{n}", 48)
        ly += FOY_SATIR
    kalem(0, ly, "TOPLAM", None, "KS_TOPLAM", 62, kalin=True)
    ly += FOY_SATIR

    ry = baslik(sx, y, "VERGİ ve YASAL KESİNTİLER")
    for etiket, e in sag:
        h = FOY_SATIR * (etiket.count("\n") + 1)
        kalem(sx, ry, etiket, None, e, 62, kalin=e == "NET_ODEME", h=h)
        ry += h
    return max(ly, ry)


def personel_blogu(b, y, W):
    b.metin(0, y, W, 4.5, "PERSONEL", ad="MemoPersonel", boyut=8, kalin=True, yatay="orta", kenarlar="hepsi",
            dolgu="#e6e6e6")
    ciftler = [("Görevi", "[GOREV]"), ("Medeni Hali ve Aile Durumu", ifade(MEDENI)), ("TC Nosu", "[TC_KIMLIK]"),
               ("Çalıştığı Gün Sayısı", "[KZ_CARPAN1 + KZ_CARPAN2]"), ("Sicil No", "[SICIL_KOD]"),
               ("Günlük Yevmiyesi", "[FormatFloat(',0.00', GUNLUK_YEVMIYE)]"), ("Adı ve Soyadı", "[ADSOY]")]
    return bilgi_blogu(b, y + 5, W, ciftler, etiket_w=40, boyut=FOY_BOYUT, satir=FOY_SATIR) + 1.5


def foy_basligi(t):
    W = t.genislik
    g = t.bant("GrupBasligi", "GrupBaslik", 0, kosul="[GRUPLAMA]", yeniSayfa=1, tekrarla=1)
    y = donem_basligi(g, W, BORDRO_BASLIK, bordro_ciftleri("İŞYERİ SİG. SİC. NUM."), etiket_w=40)
    g.cizgi(0, y, W, kalinlik=0.4)
    g.yukseklik = y + 1.5


def rapor_103():
    t = Tasarim("Ücret Föyü", False, 15, 10, 10, 10)
    W = t.genislik
    foy_basligi(t)
    v = t.bant("AnaVeri", "Satirlar", 0, kaynak="PuantajR_Puantaj")
    y = personel_blogu(v, 0, W)
    y = foy_kalemleri(v, y, W, SAG_103)
    v.cizgi(0, y + 3, W, kalinlik=0.4)
    v.yukseklik = y + 6
    return t


def rapor_107():
    t = Tasarim("Puantaj İcmali", False, 15, 10, 10, 10)
    W = t.genislik
    sag = [(e, f) for e, f in SAG_103 if e not in ICMALDE_YOK]
    sag = [("Yasal Kesintiler Toplamı" if e == "Kesintiler Toplamı" else e, f) for e, f in sag]
    foy_basligi(t)
    v = t.bant("AnaVeri", "Satirlar", 0, kaynak="PuantajR_Puantaj")
    y = personel_blogu(v, 0, W)
    y = foy_kalemleri(v, y, W, sag)
    v.cizgi(0, y + 3, W, kalinlik=0.4)
    v.yukseklik = y + 6
    a = t.bant("GrupAltligi", "GrupIcmal", 0, grup="GrupBaslik")
    a.metin(0, 2, W, 6, "AYLIK ÜCRET BORDROSU İCMALİ ([DONEM_ACIKLAMA])", ad="MemoIcmalBaslik", boyut=11, kalin=True,
            yatay="orta")
    ciftler = [("KURUM ADI", ifade(KURUM.format("UNVAN"))), ("AİT OLDUĞU YIL", "[YIL]"),
               ("İŞYERİ ADI", "[ISYERI_ADI]"), ("AİT OLDUĞU AY", ifade(AY_ADI)),
               ("İŞYERİ SİG. SİC. NUM.", "[ISYERI_SSK_NO]"), ("KİŞİ SAYISI", "[COUNT()]"),
               ("BORDRO TÜRÜ", ifade(GRUP_ADI))]
    y = bilgi_blogu(a, 9, W, ciftler, etiket_w=40) + 2
    toplam_sag = [(("Personel Maaş + AGİ Ödemesi\n(Ele Geçen)" if f == "NET_ODEME" else e), f) for e, f in sag]
    y = foy_kalemleri(a, y, W, toplam_sag, toplam=True)
    a.yukseklik = y + 2
    return t


# --- the bank list (104) and the SGK list (106) --------------------------------------------------------

def rapor_104():
    t = Tasarim("Banka Listesi", False, 20, 15, 10, 10)
    W = t.genislik
    p = t.bant("SayfaBasligi", "SayfaBaslik", 0)
    p.metin(0, 0, W, 6, ifade(KURUM.format("UNVAN")) + " BANKA ÖDEME LİSTESİ", ad="MemoBaslik1", boyut=11, kalin=True,
            yatay="orta", buyur=True)
    ciftler = [("İŞYERİ ADI", "[ISYERI_ADI]"), ("AİT OLDUĞU YIL", "[YIL]"),
               ("İŞYERİ SİG. SİC. NUMARASI", "[ISYERI_SSK_NO]"), ("AİT OLDUĞU AY", ifade(AY_ADI))]
    y = bilgi_blogu(p, 8, W, ciftler, etiket_w=42, boyut=8, satir=4.4, sol_w=110)
    p.metin(0, y, W, 4, "", ad="MemoBaslik3", boyut=8, yatay="orta")
    y += 5
    sutunlar = [("SIRA", 14, "[Line#]", "orta"), ("ADI ve SOYADI", 60, "[ADSOY]", None),
                ("HESAP NO", 74, "[BANKA_IBAN]", None), ("NET ÖDEME", W - 148, "[NET_ODEME]", "sag")]
    x = 0
    for baslik, w, _, hiza in sutunlar:
        p.metin(x, y, w, 6, baslik, boyut=8.5, kalin=True, yatay=hiza or "sol", kenarlar="hepsi", dolgu="#e6e6e6",
                on="MemoSutunBaslik")
        x += w
    p.yukseklik = y + 6
    t.bant("GrupBasligi", "GrupBaslik", 0, kosul="[GRUPLAMA]")
    v = t.bant("AnaVeri", "Satirlar", 6, kaynak="PuantajR_Puantaj")
    x = 0
    for _, w, e, hiza in sutunlar:
        tutar = e == "[NET_ODEME]"
        v.metin(x, 0, w, 6, e, boyut=8.5, yatay=hiza, kenarlar="hepsi", bicim=TUTAR if tutar else None,
                sifirsaBos=tutar, kaydir=not tutar, buyur=not tutar, bandaUzat=True, on="MemoHucre")
        x += w
    o = t.bant("RaporOzeti", "Ozet", 0)
    o.metin(0, 0, 148, 6, "TOPLAM", ad="MemoToplam", boyut=8.5, kalin=True, yatay="sag", kenarlar="hepsi")
    o.metin(148, 0, W - 148, 6, "[SUM(NET_ODEME)]", ad="MemoToplamTutar", boyut=8.5, kalin=True, yatay="sag",
            kenarlar="hepsi", bicim=TUTAR, kaydir=False)
    y = imza_bloklari(o, 12, W, adet=1, boyut=8.5)
    o.metin(0, y + 6, W, 4.5, "NOT: PERSONEL MAAŞLARINDA HİÇ BİR KESİNTİ YAPILMAYACAK ve ", ad="MemoNot1", boyut=8.5,
            kalin=True)
    o.metin(0, y + 10.5, W, 4.5, "HİÇ BİR MASRAF ALINMAYACAKTIR", ad="MemoNot2", boyut=8.5, kalin=True)
    o.yukseklik = y + 15
    return t


def icinde(tarih):
    """The day and month of a date only when it lies within the period."""
    return f"(Trim({tarih}) <> '') and ({tarih} >= BASLANGIC_TRH) and ({tarih} <= BITIS_TRH)"


def rapor_106():
    t = Tasarim("SGK Listesi", True, 5, 4, 5, 5)
    W = t.genislik
    giris = icinde("ISE_GIRIS_TARIHI")
    cikis = icinde("ISTEN_CIKIS_TARIHI")
    sutunlar = [
        ("Belgenin Mahiyeti", "Asıl", 7.5), ("Belgenin Türü", "01", 8), ("Düzenlemeye Esas Kanun No", "Kanun türü yoktur", 11.5),
        ("Yeni Ünite Kodu", "01", 6), ("Eski Ünite Kodu", "01", 6), ("İşyeri Sıra Numarası", "[ISYERI_SIRA_NO]", 8),
        ("İl Kodu", "[ISYERI_IL_KODU]", 5), ("Alt İşveren Numarası", "[ISYERI_ALT_ISVEREN_NUMARASI]", 8),
        ("SSK Sicil", "", 5.5), ("SGK No (TC Kimlik No)", "[TC_KIMLIK]", 12.5), ("Adı", "[ADI]", 9), ("Soyadı", "[SOYADI]", 9),
        ("Prim Ödeme Günü", "[CALISMA_GUN + HAFTA_SONU_GUN]", 6.5), ("Uzaktan Çalışma Günü", "0", 7),
        ("Hakedilen Ücret", "[FormatFloat('0.00', KZ_TOPLAM)]", 9.5), ("Prim İkramiye ve Bu Nitelikteki İstihkak", "-", 8.5),
        ("İşe Giriş Gün", f"[IIF({giris}, FormatDateTime('dd', ISE_GIRIS_TARIHI), '')]", 5.5),
        ("İşe Giriş Ay", f"[IIF({giris}, FormatDateTime('mm', ISE_GIRIS_TARIHI), '')]", 5.5),
        ("İşten Çıkış Gün", f"[IIF({cikis}, FormatDateTime('dd', ISTEN_CIKIS_TARIHI), '')]", 5.5),
        ("İşten Çıkış Ay", f"[IIF({cikis}, FormatDateTime('mm', ISTEN_CIKIS_TARIHI), '')]", 5.5),
        ("İşten Çıkış Nedeni",
         f"[IIF(({cikis}) and (Trim(ISTEN_CIKIS_NEDENI) <> ''), Copy(ISTEN_CIKIS_NEDENI, 1, 2), '')]", 6.5),
        ("Eksik Gün Sayısı", "[EKSIK_GUN_SAYISI]", 6.5),
        ("Eksik Gün Nedeni", "[IIF(Trim(EKSIK_GUN_NEDENI) <> '', Copy(EKSIK_GUN_NEDENI, 1, 2), '')]", 6.5),
        ("Meslek Kodu", "[MESLEK_KODU]", 7.5), ("İstrahat Sürelerinde Çalışmamıştır", "", 11.5), ("Tahakkuk Nedeni", "", 8),
        ("Hizmet Dönemi Ay", "[FormatFloat('00', AY)]", 6.5), ("Hizmet Dönemi Yıl", "[YIL]", 6.5),
        ("Gelir Vergisinden Muaf Mı?", "[IIF(V_MUAF = 1, 'Evet', 'Hayır')]", 9.5),
        ("İlgili Döneeme Ait Gelir Vergisi Matrahı", "[V_MATRAH]", None), ("Gelir Vergisi Engellilik Oranı", "", 8),
        ("Hesaplanan Gelir Vergisi", "[V_TUTAR + V_IND_TUTAR]", None),
        ("Asgari Ücret İstisna GV. Tutarı", "[V_IND_TUTAR]", None), ("Gelir Vergisi Kesintisi", "[V_TUTAR]", None),
        ("Asgari Ücret İstisna Damga Vergisi Tutarı", "[DV_TUTAR_INDIRIM]", None),
        ("Damga Vergisi Kesintisi", "[DV_TUTAR]", None),
    ]
    sabit = sum(w for _, _, w in sutunlar if w)
    serbest = (W - sabit) / sum(1 for _, _, w in sutunlar if not w)
    b = t.bant("RaporBasligi", "Basliklar", 0)
    b.metin(0, 0, W, 4, "", ad="MemoBaslik3", boyut=7, yatay="orta")
    v = t.bant("AnaVeri", "Satirlar", 5, kaynak="PuantajR_Puantaj")
    x = 0
    for baslik, e, w in sutunlar:
        w = w or serbest
        tutar = w == serbest
        b.metin(x, 4, w, 20, baslik, boyut=4.5, yatay="orta", kenarlar="hepsi", dolgu="#e6e6e6",
                on="MemoSutunBaslik")
        v.metin(x, 0, w, 5, e, boyut=5, yatay="sag" if tutar else "orta", kenarlar="hepsi",
                bicim=TUTAR if tutar else None, kaydir=not tutar, buyur=not tutar, bandaUzat=True, on="MemoHucre")
        x += w
    b.yukseklik = 24
    return t


def main():
    klasor = os.path.dirname(os.path.abspath(__file__))
    for no, yap in [(101, rapor_101), (102, rapor_102), (103, rapor_103), (104, rapor_104), (105, rapor_105),
                    (106, rapor_106), (107, rapor_107)]:
        with open(os.path.join(klasor, f"{no}.xml"), "w", encoding="utf-8") as f:
            f.write(yap().xml())


if __name__ == "__main__":
    main()
