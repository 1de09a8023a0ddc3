-- Demo plant: finished goods on their way to the customer. Request 6 of
-- "СтройМеталл" has
--   line 30 (wall shelves, RAL 9016): produced, taken into the finished-goods
--   warehouse by order 6, and 25 of its 40 shipped to the customer;
--   line 31 (two fences, RAL 9005): produced, its work booked, waiting to be
--   taken in beside line 8 (unpainted shelf blanks) of 60_production.sql;
--   taken into warehouse 7 it averages the fences' unit costs there.

INSERT INTO mnf_app.app_doc (id, d_date, id_jur_person, id_person, d_mnf, d_out, id_app_doc, id_app_spec) VALUES
    (6, now() - interval '20 days', 2, 3, current_date - 2, current_date + 3, 0, 0);

INSERT INTO mnf_app.app_spec
    (id, id_app_doc, id_ii, cnt, done, id_ral, id_gds, price, cost_price, state, accept, accept_stock, id_stock_in, gds_price, job_price) VALUES
    (30, 6, 44, 40, 40, 20, 11, 640, 310, 3, true, 2, 6, 9744, 2656),
    (31, 6, 43, 2, 2, 23, 12, 5200, 2900, 3, true, 0, NULL, 2873, 0);

INSERT INTO accounts_dep.smena
    (id, w_id, i_id, o_id, kol_vo, brak, data, smena, cena, color, time, ok, vvod, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) VALUES
    (7, 12, 43, 9, 2, 0, current_date - 4, 1, 12, 0, 3, 'no', now() - interval '4 days', 0, 6, 31, 0, 12, 0),
    (8, 11, 43, 10, 2, 0, current_date - 3, 1, 45, 0, 5, 'no', now() - interval '3 days', 0, 6, 31, 0, 12, 0),
    (9, 11, 43, 11, 2, 0, current_date - 3, 2, 30, 0, 2, 'no', now() - interval '3 days', 0, 6, 31, 0, 12, 0);

SELECT accounts_dep.h_tabel_refresh(w_id, smena, data)
  FROM (SELECT DISTINCT w_id, smena, data FROM accounts_dep.smena WHERE id_doc_item = 31) d;

-- Line 30 came in at 310 a shelf (work 66,4, materials 243,6).
INSERT INTO stk_stocks.stock_in (id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department) VALUES
    (6, current_date - 2, now() - interval '2 days', '0', 5, 7);
INSERT INTO stk_stocks.spec_in (id, id_stock_in, id_gds, id_msm, cnt_gds, price, accept, id_app_spec) VALUES
    (12, 6, 44, 4, 40, 12400, true, 30);

INSERT INTO stk_stocks.shipment (id, date_out, d_datetime, s_user, id_app_doc, id_jur_person, id_department) VALUES
    (1, current_date - 1, now() - interval '1 day', 'sklad', 6, 2, 7);
INSERT INTO stk_stocks.shipment_spec (id, id_shipment, id_app_spec, id_ii, cnt, price) VALUES
    (1, 1, 30, 44, 25, 310);

INSERT INTO stk_stocks.stock (id, id_stock, id_ii, count, reserve, price, gds_price, job_price) VALUES
    (18, 7, 44, 15, 0, 310, 243.6, 66.4);

-- An empty order, opened for the fences of line 31.
INSERT INTO stk_stocks.stock_in (id, date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department) VALUES
    (7, current_date, now(), '0', 5, 7);
