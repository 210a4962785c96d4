/*
 * Keeps a box's counted hold on its layout through assignment and destruction, and grows its texts
 * on demand.
 */
#include "wdiagelement.h"

#include "wlayout.h"

const std::string WDiagElement::s_noText;

WDiagElement::~WDiagElement()
{
    setLayout(nullptr);
}

void WDiagElement::setLayout(WLayout* layout)
{
    if (layout == m_layout)
        return;
    if (layout)
        layout->addUse();
    // The member is switched before the release, so it never points at a destroyed layout.
    WLayout* old = m_layout;
    m_layout = layout;
    if (old)
        WLayout::releaseUse(old); // may destroy old under the copy-per-box rule
}

void WDiagElement::setText(std::size_t field, std::string text)
{
    if (!m_texts)
        m_texts.emplace();
    if (field >= m_texts->size())
        m_texts->resize(field + 1);
    (*m_texts)[field] = std::move(text);
}
