/*
 * Logs MANAGER in after DbTest's set-up and fails unless the first password is accepted. Teardown
 * puts back the saved current user and parameters.
 */
#include "oturumtest.h"

#include "users/login.h"

namespace vemotest {

void OturumTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped())
        return;
    const QString kullanici = LoginHazirla(*dm);
    ASSERT_EQ(kullanici, QString::fromLatin1(ManagerLoginId));
    ASSERT_EQ(GirisKontrol(*dm, kullanici, YoneticiIlkSifresi()), TGirisSonucu::Basarili);
}

void OturumTest::TearDown()
{
    DbTest::TearDown();
    CurrentUser = m_oncekiKullanici;
    CurrentParam = m_oncekiParametreler;
}

} // namespace vemotest
