#include "shellekranlari.h"

#include "payroll/payrollekranlari.h"
#include "users/usersekranlari.h"

void ShellEkranlariniKaydet()
{
    UsersEkranlariniKaydet();
    PayrollEkranlariniKaydet();
}
