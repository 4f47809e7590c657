#include "documents/resimokuma.h"
#include "documents/resimsaklama.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>

// Storing a camera's photograph into the 500 × 500 box of a user's picture: the filtered shrink and
// the JPEG encoding, from the picture as the editor holds it, and from the photograph's JPEG bytes.
namespace {

QImage photograph()
{
    QImage image(4000, 3000, QImage::Format_RGB32); // 12 megapixels
    QPainter p(&image);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, QColor(30, 90, 160));
    g.setColorAt(1, QColor(230, 200, 120));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, 9));
    for (int x = 0; x < 4000; x += 37)
        p.drawLine(x, 0, 4000 - x, 3000);
    return image;
}

void BM_StoreTwelveMegapixelBitmap(benchmark::State &state)
{
    const TResim picture = TResim::FromBitmap(photograph());
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreJpegImageToBlobField(picture, KisiResimKutusu, KisiResimKutusu));
}
BENCHMARK(BM_StoreTwelveMegapixelBitmap)->Unit(benchmark::kMillisecond);

void BM_StoreTwelveMegapixelJpegFile(benchmark::State &state)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photograph().save(&buffer, "JPG", 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreJpegImageToBlobField(ResimOku(jpeg), KisiResimKutusu, KisiResimKutusu));
}
BENCHMARK(BM_StoreTwelveMegapixelJpegFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
