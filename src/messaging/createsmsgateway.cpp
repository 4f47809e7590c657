/*
 * Maps a provider code from 1 to 7 to its gateway class, copies the settings into the new object
 * and sets its logging flag. Any other code throws VemoError. Codes 4 and 7 select the subclasses
 * that reuse the MobilSms and Dershane protocols at other addresses.
 */
#include "artinetoperator.h"
#include "avrupasmsoperator.h"
#include "dershaneotomasyonoperator.h"
#include "mobildevoperator.h"
#include "mobilsmsoperator.h"

#include "core/verror.h"

std::unique_ptr<TSMSGateway> CreateSMSGateway(int code, bool logging, const TSmsAyarlari &ayarlar)
{
    std::unique_ptr<TSMSGateway> g;
    switch (code) {
    case 1: g = std::make_unique<TArtinetOperator>(ayarlar); break;
    case 2: g = std::make_unique<TMobildevOperator>(ayarlar); break;
    case 3: g = std::make_unique<TMobilSmsOperator>(ayarlar); break;
    case 4: g = std::make_unique<TBolMesajOperator>(ayarlar); break;
    case 5: g = std::make_unique<TAvrupaSmsOperator>(ayarlar); break;
    case 6: g = std::make_unique<TDershaneOtomasyonOperator>(ayarlar); break;
    case 7: g = std::make_unique<TBolMesaj2Operator>(ayarlar); break;
    default: throw VemoError(QStringLiteral("Geçersiz gateway tipi!"));
    }
    g->Logging = logging;
    return g;
}
