/*
 * Presents the rows of a RowSource as they stand after this view's changes. Source rows whose
 * indices are in the sorted removed list are skipped, ids in added follow the remaining source
 * rows, and values in written replace those read for an id. Positions map to source indices by a
 * binary search over removed, and back by subtracting the removed indices below.
 */
#include "RowView.h"

#include <algorithm>

namespace jet::detail {

int RowView::SourceIndex(int position) const
{
    // The smallest index with position + 1 rows left up to it; the rows left
    // up to an index grow by one at each row not deleted.
    const std::vector<int>& removed = changes_.removed;
    int low = position;
    int high = position + int(removed.size());
    // Example: removed {1, 3}, position 1: low 1, high 3; middle 2 leaves 2 rows, enough, so high
    // becomes 2; middle 1 leaves 1, so low becomes 2, and index 2 is returned. At most
    // removed.size() rows can be skipped before the answer, which bounds high.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int left = middle + 1 - int(std::upper_bound(removed.begin(), removed.end(), middle) - removed.begin());
        if (left >= position + 1)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int RowView::Count()
{
    return SourceRowsLeft() + int(changes_.added.size());
}

bool RowView::Has(int position)
{
    if (position < 0)
        return false;
    // Has reads the source up to that index, so asking about one position may read more rows; a
    // false answer means the position lies past the source rows.
    if (source_.Has(SourceIndex(position)))
        return true;
    const int added = position - SourceRowsLeft();
    return added >= 0 && added < int(changes_.added.size());
}

long long RowView::KeyAt(int position)
{
    const int index = SourceIndex(position);
    if (source_.Has(index))
        return source_.Key(index);
    return changes_.added[size_t(position - SourceRowsLeft())];
}

const Value* RowView::ValuesAt(int position)
{
    // A row of the source is read where it stands, not looked for by its id.
    const int index = SourceIndex(position);
    if (!source_.Has(index))
        return ValuesOfKey(KeyAt(position));
    // Only table rows have ids, so written values can replace only theirs.
    if (source_.Table())
        if (const auto written = changes_.written.find(source_.Key(index)); written != changes_.written.end())
            return written->second.data();
    return source_.Row(index);
}

const Value* RowView::ValuesOfKey(long long key)
{
    if (const auto written = changes_.written.find(key); written != changes_.written.end())
        return written->second.data();
    return source_.RowOfKey(key);
}

std::optional<int> RowView::PositionOf(long long key)
{
    const std::vector<long long>& added = changes_.added;
    if (const auto found = std::find(added.begin(), added.end(), key); found != added.end())
        return SourceRowsLeft() + int(found - added.begin());
    const std::optional<int> index = source_.IndexOf(key);
    if (!index)
        return std::nullopt;
    const std::vector<int>& removed = changes_.removed;
    // The position is the source index less the removed indices below it.
    return *index - int(std::lower_bound(removed.begin(), removed.end(), *index) - removed.begin());
}

}  // namespace jet::detail
