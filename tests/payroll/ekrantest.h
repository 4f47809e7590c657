#pragma once
#include "messagelog.h"
#include "testdb.h"

#include "data/currentparam.h"
#include "data/currentuser.h"
#include "forms/formqueryf.h"
#include "forms/formqueryg.h"

#include <memory>

namespace vemotest {

// Fixture of the screen tests: a database of one backend, a logged-in manager, message boxes recorded,
// record forms opened by lists run through `modal` instead of a real modal loop.
class EkranTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        CurrentUser = TCurrentUser();
        CurrentUser.Ref = dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("AYSE")}).toInt();
        CurrentUser.ID = QStringLiteral("AYSE");
        CurrentUser.UserType = TCurrentUser::Yonetici;
        log = std::make_unique<MessageLog>();
        dm->ParametreYukle();
    }
    void TearDown() override
    {
        log.reset();
        TFormQueryG_V11::ModalGosterici() = [](TFormQueryF &f) { return f.exec(); };
        CurrentUser = TCurrentUser();
        DbTest::TearDown();
    }
    // The next record form a list opens is shown and handed to `drive`, which returns the result.
    void modal(std::function<int(TFormQueryF &)> drive)
    {
        TFormQueryG_V11::ModalGosterici() = [drive](TFormQueryF &f) {
            f.show();
            return drive(f);
        };
    }
    QVariant scalar(const QString &sql) { return dm->ScalarSQL(sql); }

    std::unique_ptr<MessageLog> log;
};

} // namespace vemotest
