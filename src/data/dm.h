#pragma once
#include "qondm.h"

#include <QHash>
#include <optional>

// Kinds of TBL_REGISTRY rows.
enum TRegistryTip { regtipGenelAyar = 0, regtipGridAyar = 1, regtipSonKullanilan = 102, regtipRaporFiltre = 103 };

// Value kinds of a general setting: 1 text, 2 to 5 integer.
enum TGenelAyarTur { gaMetin = 1, gaTamsayi = 2, gaSecim = 3, gaOnay = 4, gaRenk = 5 };

// The application data module: the table objects of the program, the general settings and the rules
// attached to tables.
class TDM : public TQonDM
{
public:
    TDM();
    ~TDM() override;

    TTable *Personel;
    TTable *Belge;
    TTable *Applog;
    TTable *Yetki;
    TTable *Sicil;
    TTable *Isyeri;
    TTable *Donem;
    TTable *Katsayi;
    TTable *Puantaj;

    std::unique_ptr<TQuery> CreateQueryWithSQL(const TTable &source, const QString &sql)
    {
        return TQonDM::CreateQueryWithSQL(source, sql);
    }

    // A general setting (TBL_REGISTRY rows of kind 0) by upper-case name; null when not found.
    QVariant GenelAyarOku(const QString &name, int kind);
    void GenelAyarCacheTemizle() { m_genelAyar.reset(); }

private:
    void RptDsgnBeforePost(TQuery &q);

    struct GenelAyar
    {
        QVariant Int;
        QVariant Float;
        QVariant Str;
    };
    std::optional<QHash<QString, GenelAyar>> m_genelAyar;
};

// The one application data module, set while it exists.
extern TDM *DM;
