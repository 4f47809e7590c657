#pragma once
#include <QString>
#include <functional>

class QWidget;

// Message boxes of the program. Tests replace the handlers to record what would be shown and to
// answer questions.
namespace mesaj {

void Bilgi(QWidget *parent, const QString &text);
void Hata(QWidget *parent, const QString &text);
bool Soru(QWidget *parent, const QString &text); // Evet / Hayır; true for Evet
// The same question with another refusing button: İptal before a step is taken, Durdur for going on
// with a run of steps after one failed.
enum class TRetDugmesi { Hayir, Iptal, Durdur };
bool Soru(QWidget *parent, const QString &text, TRetDugmesi ret);

// What to do with what was typed and not saved: Evet saves it, Hayır lets it go, İptal stays.
enum class TKaydetCevabi { Kaydet, Birak, Iptal };
TKaydetCevabi KaydetSor(QWidget *parent, const QString &text);

// A save refused because another user changed the record meanwhile: reload the stored record (what
// was typed is lost), overwrite it with what the screen holds, or go back to the screen.
enum class TCakismaCevabi { YenidenYukle, UzerineYaz, Vazgec };
TCakismaCevabi CakismaSor(QWidget *parent, const QString &text);

struct Handlers
{
    std::function<void(const QString &)> bilgi;
    std::function<void(const QString &)> hata;
    std::function<bool(const QString &)> soru;
    std::function<TKaydetCevabi(const QString &)> kaydetSor;
    std::function<TCakismaCevabi(const QString &)> cakismaSor;
};
// Replaces the handlers (empty members keep the real boxes); returns the previous ones.
Handlers SetHandlers(Handlers h);

} // namespace mesaj
