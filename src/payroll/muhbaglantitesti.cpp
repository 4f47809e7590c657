#include "muhbaglantitesti.h"

#include "data/muhbaglanti.h"

#include <QSqlDatabase>
#include <QUuid>

void MuhBaglantiTest(const QString &server, const QString &database, const QString &user, const QString &password)
{
    const QString name = QStringLiteral("MuhTest_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // Opened and closed again at once: only whether it opens is asked.
        QSqlDatabase db = MuhBaglantisiOlustur(name, {server, database, user, password});
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
