#pragma once
#include "messagelog.h"
#include "testdb.h"

#include "data/currentparam.h"
#include "data/currentuser.h"

namespace vemotest {

// Fixture of the suites that work as a logged-in user: a database of one backend, its parameters read
// (the connection reads them), MANAGER logged in through the program's own login (its TBL_PERSONEL row
// created as on a first start) and the message boxes recorded in `log`. The current user and parameters
// of before are put back afterwards.
class OturumTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    MessageLog log;

private:
    TCurrentUser m_oncekiKullanici = CurrentUser;
    TCurrentParam m_oncekiParametreler = CurrentParam;
};

} // namespace vemotest
