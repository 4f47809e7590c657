/*
 * Registers the screens of every subsystem in one call and connects the parameters screen to the
 * accounting chart-of-accounts picker. Both must be done before the main window opens any screen
 * by action name.
 */
#include "shellekranlari.h"

#include "accounting_ui/accountingekranlari.h"
#include "accounting_ui/formmuhhesapsecg.h"
#include "maintenance_ui/maintenanceekranlari.h"
#include "payroll_ui/formparamf.h"
#include "payroll_ui/payrollekranlari.h"
#include "reports_ui/reportsekranlari.h"
#include "users_ui/usersekranlari.h"

void ShellEkranlariniKaydet()
{
    UsersEkranlariniKaydet();
    PayrollEkranlariniKaydet();
    AccountingEkranlariniKaydet();
    ReportsEkranlariniKaydet();
    MaintenanceEkranlariniKaydet();
    // The parameters screen picks its account codes from the accounting database's chart.
    TFormParamF::HesapSecici() = [](QWidget *parent, const QString &kod) -> std::optional<QString> {
        if (const std::optional<THesapSecimi> h = TFormMuhHesapSecG::HesapSec(parent, kod))
            return h->Kodu;
        return std::nullopt;
    };
}
