/*
 * Builds and tears down a chart's tree and settings; newDocument starts with the same teardown as
 * the destructor.
 */
#include "corvanelledoc.h"

#include "wobntree.h"
#include "wtemplate.h"

COrvanelleDoc::COrvanelleDoc() = default;

COrvanelleDoc::~COrvanelleDoc()
{
    deleteContents();
}

void COrvanelleDoc::deleteContents()
{
    m_current = nullptr;
    // There is no tree before the first newDocument.
    if (m_tree)
        m_tree->clear();
    m_tree.reset();
    m_template.reset();
}

void COrvanelleDoc::newDocument()
{
    deleteContents();
    m_converted = false;
    m_tree = std::make_unique<WObNTree>(TREE_BLOCK_SIZE);
    m_template = WTemplate::makeBuiltIn();
}
