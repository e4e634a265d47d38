/*
 * Keeps the last four searches, dropping the oldest on each add, and walks them backward from the
 * newest through a wrapping cursor.
 */
#include "aramagecmisi.h"

void AramaGecmisi::ekle(const AramaGecmisKaydi &kayit)
{
    for (int i = 0; i < slotCount - 1; ++i)
        m_slots[i] = m_slots[i + 1];
    m_slots[slotCount - 1] = kayit;
}

const AramaGecmisKaydi &AramaGecmisi::geri()
{
    m_cursor = m_cursor == 0 ? slotCount - 1 : m_cursor - 1;
    return m_slots.at(m_cursor);
}
