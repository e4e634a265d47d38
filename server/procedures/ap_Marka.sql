-- The suppliers (brands) for the search panel's list, in alphabetical order (Turkish letters
-- sorted with their plain Latin letters).
SELECT MARKA FROM tb_marka ORDER BY af_EngChange(MARKA), MARKA;
