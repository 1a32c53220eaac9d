-- The next member id also starts above every member id that a dismissed
-- suggestion names. The lists of dividends, splits and demergers the user
-- dismissed are keyed by member id without a foreign key, so a new member who
-- took a deleted member's id would find what that member dismissed already
-- dismissed for them: a dividend their shares pay would never be added. The
-- counter only ever rises here; no row changes.
--
-- Keys, as the dismissals write them: a dividend "div:<instrument>:<member>:<ex-date>",
-- a split "<instrument>|<member>|<date>", a demerger "<demerger>|<instrument>|<member>".
-- Each is read as the JSON list of its parts; an unreadable list, or a key of
-- another shape, names no one. Script 11 left the counter's row in place.

UPDATE sqlite_sequence
SET seq = max(seq, (
  WITH dismissed(key, parts) AS (
    SELECT settings.key, '["' || replace(entry.value, CASE settings.key WHEN 'dividends_dismissed' THEN ':' ELSE '|' END, '","') || '"]'
    FROM settings,
         json_each(CASE WHEN json_valid(settings.value) AND json_type(settings.value) = 'array'
                        THEN settings.value ELSE '[]' END) AS entry
    WHERE settings.key IN ('dividends_dismissed', 'splits_dismissed', 'demergers_dismissed')
      AND entry.type = 'text'
  ),
  named(member) AS (
    SELECT json_extract(parts, CASE key WHEN 'splits_dismissed' THEN '$[1]' ELSE '$[2]' END)
    FROM dismissed
    WHERE json_valid(parts)
      AND json_array_length(parts) = CASE key WHEN 'dividends_dismissed' THEN 4 ELSE 3 END
      AND (key <> 'dividends_dismissed' OR json_extract(parts, '$[0]') = 'div')
  )
  SELECT coalesce(max(CAST(member AS INTEGER)), 0) FROM named
  WHERE member <> '' AND member NOT GLOB '*[^0-9]*'
))
WHERE name = 'members';
