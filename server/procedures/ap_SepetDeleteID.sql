-- Deletes one basket line by its key; an unknown key deletes nothing.
-- params: @KEY integer
DELETE FROM tb_sepet WHERE inckeyno = @KEY;
