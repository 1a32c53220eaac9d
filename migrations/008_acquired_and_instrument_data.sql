-- acquired: the first buy date of units that arrived without a purchase (a
-- demerger's new shares keep the parent's date); NULL means the row's date.
-- instruments.data: earlier trading codes, so a switched code can be undone.
ALTER TABLE transactions ADD COLUMN acquired TEXT;
ALTER TABLE instruments ADD COLUMN data TEXT NOT NULL DEFAULT '{}';
