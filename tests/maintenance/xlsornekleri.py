#!/usr/bin/env python3
"""Writes the .xls workbooks the spreadsheet tests read, with nothing but the standard library.

There is no Excel on the build machines, so the Excel 97-2003 files are put together here record by
record: a BIFF8 workbook stream inside a compound document (the container Excel writes). The files are
committed; the tests never run this script. Run it again after changing what the workbooks hold:

    python3 tests/maintenance/xlsornekleri.py tests/maintenance

personel.xls   the first sheet "Personel" with texts (shared and inline, Turkish letters), integers,
               decimals, a date, a date with time, empty cells and an empty row; a second sheet "Diğer"
               long enough that the workbook needs more than the small-stream area, which must not be read
parolali.xls   the same workbook marked as protected by a password (a FILEPASS record)
sayfasiz.xls   a workbook without any sheet, small enough to live in the small-stream area
"""
import datetime
import os
import struct
import sys

# ------------------------------------------------------------------ BIFF8 records


def kayit(tip, veri=b""):
    return struct.pack("<HH", tip, len(veri)) + veri


def bof(tur):  # 0x0005 workbook globals, 0x0010 worksheet
    return kayit(0x0809, struct.pack("<HHHHII", 0x0600, tur, 0x0DBB, 0x07CC, 0, 6))


def eof():
    return kayit(0x000A)


def unicode_metin(metin, uzunluk_bayt=2):
    """A BIFF8 string: its length, a flag byte (1: UTF-16, 0: one byte a character) and the characters."""
    try:
        ham, bayrak = metin.encode("latin-1"), 0
    except UnicodeEncodeError:
        ham, bayrak = metin.encode("utf-16-le"), 1
    boy = struct.pack("<H" if uzunluk_bayt == 2 else "<B", len(metin))
    return boy + bytes([bayrak]) + ham


def xf(bicim, stil):
    # font 0, number format, locked; a style record has no parent (0xFFF), a cell record the style 0
    bayraklar = 0xFFF5 if stil else 0x0001
    return kayit(0x00E0, struct.pack("<HHH", 0, bicim, bayraklar) + bytes(14))


def sayi(satir, sutun, deger, xf_no=15):
    return kayit(0x0203, struct.pack("<HHHd", satir, sutun, xf_no, deger))


def rk(satir, sutun, tamsayi, yuzde=False, xf_no=15):
    """An integer as an RK value; with yuzde the integer is a hundred times the value (12.34 -> 1234)."""
    deger = (tamsayi << 2) | 0x02 | (0x01 if yuzde else 0)
    return kayit(0x027E, struct.pack("<HHHI", satir, sutun, xf_no, deger & 0xFFFFFFFF))


def ortak_metin(satir, sutun, sira, xf_no=15):
    return kayit(0x00FD, struct.pack("<HHHI", satir, sutun, xf_no, sira))


def satir_ici_metin(satir, sutun, metin, xf_no=15):
    return kayit(0x0204, struct.pack("<HHH", satir, sutun, xf_no) + unicode_metin(metin))


def bos(satir, sutun, xf_no=15):  # a cell with a format but no value
    return kayit(0x0201, struct.pack("<HHH", satir, sutun, xf_no))


def boyut(satir_sayisi, sutun_sayisi):
    return kayit(0x0200, struct.pack("<IIHHH", 0, satir_sayisi, 0, sutun_sayisi, 0))


def excel_gunu(an):
    fark = an - datetime.datetime(1899, 12, 30)
    return fark.days + fark.seconds / 86400.0


TARIH_XF, TARIH_SAAT_XF = 16, 17  # cell formats after the sixteen Excel always writes


class Kitap:
    def __init__(self):
        self.metinler = []
        self.sayfalar = []  # (name, cell records, rows, columns)

    def metin(self, m):
        if m not in self.metinler:
            self.metinler.append(m)
        return self.metinler.index(m)

    def sayfa(self, ad, hucreler, satir_sayisi, sutun_sayisi):
        self.sayfalar.append((ad, hucreler, satir_sayisi, sutun_sayisi))

    def akis(self, parolali=False):
        genel = [bof(0x0005)]
        if parolali:
            genel.append(kayit(0x002F, struct.pack("<HHH", 0, 0x1234, 0xABCD)))  # XOR obfuscation
        genel += [kayit(0x0042, struct.pack("<H", 1200)), kayit(0x0022, struct.pack("<H", 0))]
        genel.append(kayit(0x041E, struct.pack("<H", 164) + unicode_metin("dd.mm.yyyy")))
        genel.append(kayit(0x041E, struct.pack("<H", 165) + unicode_metin("dd.mm.yyyy hh:mm")))
        genel += [xf(0, stil=True) for _ in range(15)] + [xf(0, stil=False), xf(164, False), xf(165, False)]
        sst = struct.pack("<II", len(self.metinler), len(self.metinler))
        sst += b"".join(unicode_metin(m) for m in self.metinler)
        sayfa_akislari = []
        for ad, hucreler, satir_sayisi, sutun_sayisi in self.sayfalar:
            sayfa_akislari.append(bof(0x0010) + boyut(satir_sayisi, sutun_sayisi) + b"".join(hucreler) + eof())
        # The sheet list carries each sheet's offset in the stream, so its size comes first.
        liste_boyu = sum(4 + 6 + len(unicode_metin(ad, 1)) for ad, *_ in self.sayfalar)
        bas = sum(map(len, genel)) + liste_boyu + len(kayit(0x00FC, sst)) + len(eof())
        liste = []
        for (ad, *_), akis in zip(self.sayfalar, sayfa_akislari):
            liste.append(kayit(0x0085, struct.pack("<IBB", bas, 0, 0) + unicode_metin(ad, 1)))
            bas += len(akis)
        return b"".join(genel + liste + [kayit(0x00FC, sst), eof()] + sayfa_akislari)


# ------------------------------------------------------------------ compound document

SEKTOR, KUCUK = 512, 64
SON, BOS, FAT_SEKTORU, AKIS_YOK = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
KUCUK_SINIR = 4096  # streams shorter than this live in the small-stream area


def doldur(veri, boy):
    return veri + bytes(-len(veri) % boy)


def zincir(fat, bas, adet):
    for i in range(adet):
        fat[bas + i] = bas + i + 1 if i + 1 < adet else SON


def dizin_girdisi(ad, tur, cocuk, bas, boy):
    isim = (ad + "\0").encode("utf-16-le")
    return (doldur(isim, 64) + struct.pack("<HBBIII", len(isim), tur, 1, AKIS_YOK, AKIS_YOK, cocuk)
            + bytes(16 + 4 + 16) + struct.pack("<IQ", bas, boy))


def bilesik_belge(akis):
    """One stream named "Workbook" in a version 3 compound document (512-byte sectors)."""
    sektorler = []  # the data sectors, in file order
    fat = {}
    if len(akis) < KUCUK_SINIR:
        # The small-stream area is the root entry's stream, its own allocation table follows it.
        alan = doldur(akis, KUCUK)
        kucuk_fat = [i + 1 for i in range(len(alan) // KUCUK - 1)] + [SON]
        kf = struct.pack("<%dI" % len(kucuk_fat), *kucuk_fat)
        kf += b"\xff" * (-len(kf) % SEKTOR)
        kok_bas, kok_boy = 0, len(alan)
        sektorler.append(doldur(alan, SEKTOR))
        zincir(fat, 0, len(sektorler[0]) // SEKTOR)
        kf_bas, kf_adet = len(sektorler[0]) // SEKTOR, len(kf) // SEKTOR
        zincir(fat, kf_bas, kf_adet)
        sektorler.append(kf)
    else:
        kok_bas, kok_boy, kf_bas, kf_adet = SON, 0, SON, 0
        sektorler.append(doldur(akis, SEKTOR))
        zincir(fat, 0, len(sektorler[0]) // SEKTOR)
    akis_bas = 0  # the stream's first sector, small or not
    dizin_bas = len(b"".join(sektorler)) // SEKTOR
    dizin = dizin_girdisi("Root Entry", 5, 1, kok_bas, kok_boy)
    dizin += dizin_girdisi("Workbook", 2, AKIS_YOK, akis_bas, len(akis))
    dizin += (bytes(64) + struct.pack("<HBBIII", 0, 0, 0, AKIS_YOK, AKIS_YOK, AKIS_YOK) + bytes(48)) * 2
    zincir(fat, dizin_bas, 1)
    sektorler.append(dizin)
    veri_sektoru = dizin_bas + 1
    fat_adet = 1
    while (veri_sektoru + fat_adet) > fat_adet * (SEKTOR // 4):
        fat_adet += 1
    for i in range(fat_adet):
        fat[veri_sektoru + i] = FAT_SEKTORU
    girdiler = [fat.get(i, BOS) for i in range(fat_adet * SEKTOR // 4)]
    fat_baytlari = struct.pack("<%dI" % len(girdiler), *girdiler)
    difat = [veri_sektoru + i for i in range(fat_adet)] + [BOS] * (109 - fat_adet)
    baslik = (bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16)
              + struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + bytes(6)
              + struct.pack("<IIIIIIIII", 0, fat_adet, dizin_bas, 0, KUCUK_SINIR, kf_bas, kf_adet, SON, 0)
              + struct.pack("<109I", *difat))
    return baslik + b"".join(sektorler) + fat_baytlari


# ------------------------------------------------------------------ the workbooks


def personel():
    k = Kitap()
    basliklar = ["KOD", "ADI", "YAS", "UCRET", "GIRIS_TARIHI", "SON_ISLEM", "ACIKLAMA"]
    h = [ortak_metin(0, c, k.metin(b)) for c, b in enumerate(basliklar)]
    h += [ortak_metin(1, 0, k.metin("S0001")), ortak_metin(1, 1, k.metin("Ayşe Çağlar")), rk(1, 2, 34),
          sayi(1, 3, 12345.67), sayi(1, 4, excel_gunu(datetime.datetime(2024, 3, 15)), TARIH_XF),
          sayi(1, 5, excel_gunu(datetime.datetime(2024, 3, 15, 13, 30)), TARIH_SAAT_XF),
          satir_ici_metin(1, 6, "İğdır şubesi, ölçü")]
    h += [ortak_metin(2, 0, k.metin("S0002")), ortak_metin(2, 1, k.metin("IŞIK GÜNEŞ")), rk(2, 2, -41),
          rk(2, 3, 1234, yuzde=True), bos(2, 4, TARIH_XF), bos(2, 6)]
    # row 3 left empty
    h += [ortak_metin(4, 0, k.metin("S0003")), ortak_metin(4, 1, k.metin("Ömer Şahin")), sayi(4, 2, 1e6),
          sayi(4, 3, -0.5), rk(4, 4, 36526, xf_no=TARIH_XF)]
    k.sayfa("Personel", h, 5, len(basliklar))
    diger = [ortak_metin(0, 0, k.metin("okunmamalı"))]
    diger += [rk(s, 0, s) for s in range(1, 400)]
    k.sayfa("Diğer", diger, 400, 1)
    return k


def main():
    klasor = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    kitaplar = {"personel.xls": personel().akis(), "parolali.xls": personel().akis(parolali=True),
                "sayfasiz.xls": Kitap().akis()}
    for ad, akis in kitaplar.items():
        with open(os.path.join(klasor, ad), "wb") as f:
            f.write(bilesik_belge(akis))


if __name__ == "__main__":
    main()
