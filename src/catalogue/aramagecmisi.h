#pragma once

#include <QString>

#include <array>

// What one search leaves in the history (categories and the hidden keys are not kept).
struct AramaGecmisKaydi
{
    QString hizliArama;
    bool kampanya = false;
    bool yeni = false;
    int durumIndex = -1;
    QString marka;
    QString aracMarka;
    QString aracModel;
    QString orjinalKodu;
    QString grupKodu;

    bool operator==(const AramaGecmisKaydi &other) const = default;
};

// The last four searches of the process, slot 3 the newest, and the cursor of "<".
class AramaGecmisi
{
public:
    static constexpr int slotCount = 4;

    // The oldest slot is lost, the new search goes into slot 3.
    void ekle(const AramaGecmisKaydi &kayit);
    // Steps the cursor back (from 0 to 3) and gives the slot under it; an empty slot is blank.
    const AramaGecmisKaydi &geri();
    void sifirla() { m_cursor = 0; }
    int cursor() const { return m_cursor; }
    const AramaGecmisKaydi &slot(int index) const { return m_slots.at(index); }

private:
    std::array<AramaGecmisKaydi, slotCount> m_slots;
    int m_cursor = 0;
};
