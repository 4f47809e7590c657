#include "shellekranlari.h"

#include "payroll_ui/payrollekranlari.h"
#include "users_ui/usersekranlari.h"

void ShellEkranlariniKaydet()
{
    UsersEkranlariniKaydet();
    PayrollEkranlariniKaydet();
}
