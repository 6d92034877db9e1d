using System;
using System.Collections;
using System.Collections.Generic;

namespace libqorvwbWrapper
{
    // The conference's documents as one list report gave them. Dispose keeps
    // the list: the items stay readable.
    public class HotDocumentItemListCli : IEnumerable<HotDocumentItemCli>, IDisposable
    {
        private readonly List<HotDocumentItemCli> m_DocumentItemList;

        public HotDocumentItemListCli() : this(new List<HotDocumentItemCli>()) { }

        public HotDocumentItemListCli(List<HotDocumentItemCli> documentItemList)
        {
            m_DocumentItemList = documentItemList;
        }

        public int Count => m_DocumentItemList?.Count ?? 0;

        public HotDocumentItemCli this[int index] => m_DocumentItemList?[index];

        public IEnumerator<HotDocumentItemCli> GetEnumerator()
        {
            return (m_DocumentItemList ?? new List<HotDocumentItemCli>()).GetEnumerator();
        }

        IEnumerator IEnumerable.GetEnumerator()
        {
            return GetEnumerator();
        }

        public void Dispose() { }
    }

    // The personal documents of one portal answer. Dispose drops the list.
    public class ColdDocumentItemListCli : IEnumerable<ColdDocumentItemCli>, IDisposable
    {
        private List<ColdDocumentItemCli> m_DocumentItemList;

        public ColdDocumentItemListCli() : this(new List<ColdDocumentItemCli>()) { }

        public ColdDocumentItemListCli(List<ColdDocumentItemCli> documentItemList)
        {
            m_DocumentItemList = documentItemList;
        }

        public int Count => m_DocumentItemList?.Count ?? 0;

        public ColdDocumentItemCli this[int index] => m_DocumentItemList?[index];

        public IEnumerator<ColdDocumentItemCli> GetEnumerator()
        {
            return (m_DocumentItemList ?? new List<ColdDocumentItemCli>()).GetEnumerator();
        }

        IEnumerator IEnumerable.GetEnumerator()
        {
            return GetEnumerator();
        }

        public void Dispose()
        {
            m_DocumentItemList = null;
        }
    }
}
