-- 'resident', 'nri' or 'oci': decides which tax rules apply to a member.
ALTER TABLE members ADD COLUMN residency TEXT NOT NULL DEFAULT 'resident';
