#pragma once
#include <QTreeWidget>

class TVeriKaynagi;

// The designer's field list: the data sources with their fields, the system variables and the report
// functions. An entry dragged onto a band becomes a text object there; "Seçili Banda Ekle" (or a
// double click) puts it into the selected band.
class TAlanListesi : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TAlanListesi(QWidget *parent = nullptr);

    void KaynaklariAta(const QList<const TVeriKaynagi *> &kaynaklar);
    // The entry of a field, nullptr when there is none.
    QTreeWidgetItem *AlanOgesi(const QString &kaynak, const QString &alan) const;

    QAction *ActionBandaEkle;

Q_SIGNALS:
    // An entry to add to the selected band: a field of a source, or a text as it is.
    void Eklensin(const QString &kaynak, const QString &alan, const QString &metin);

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &ogeler) const override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void sabitleriEkle();
    void ekle(QTreeWidgetItem *oge);
};
