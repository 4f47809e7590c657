#include "shellekranlari.h"

#include "payroll_ui/payrollekranlari.h"
#include "reports_ui/reportsekranlari.h"
#include "users_ui/usersekranlari.h"

void ShellEkranlariniKaydet()
{
    UsersEkranlariniKaydet();
    PayrollEkranlariniKaydet();
    ReportsEkranlariniKaydet();
}
